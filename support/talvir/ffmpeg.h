// Owners for FFmpeg's objects. What cannot be made throws std::bad_alloc.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/base/bytes.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace talvir {

struct FFmpegDeleter {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
  void operator()(SwsContext* context) const { sws_freeContext(context); }
};

using CodecPtr = std::unique_ptr<AVCodecContext, FFmpegDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FFmpegDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, FFmpegDeleter>;
using ScalerPtr = std::unique_ptr<SwsContext, FFmpegDeleter>;

inline core::Bytes BytesOf(const void* data, int length) {
  return {static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(length)};
}

// Opens a codec that is silent and works on its caller's thread alone.
CodecPtr OpenCodec(const AVCodec* codec, const std::function<void(AVCodecContext&)>& configure);

FramePtr NewFrame();

// Gives `frame` buffers for the format and size that it states.
void AllocateBuffers(AVFrame& frame);

// A copy of `bytes`, with the padding that the decoders read into.
PacketPtr NewPacket(core::Bytes bytes);

// The next frame that a decoder has ready, or null.
FramePtr ReceiveFrame(AVCodecContext& decoder);

// Runs one frame through an encoder that holds nothing back; null when it fails.
PacketPtr EncodeFrame(AVCodecContext& encoder, const AVFrame& frame);

}  // namespace talvir
