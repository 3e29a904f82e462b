#include "support/talvir/ffmpeg.h"

#include <algorithm>
#include <new>

namespace talvir {
namespace {

void Require(bool made) {
  if (!made) throw std::bad_alloc();
}

}  // namespace

CodecPtr OpenCodec(const AVCodec* codec, const std::function<void(AVCodecContext&)>& configure) {
  CodecPtr context(avcodec_alloc_context3(codec));
  Require(context != nullptr);
  context->thread_count = 1;
  // The global log level is not ours to set: the host may use the same FFmpeg.
  context->log_level_offset = AV_LOG_TRACE;
  configure(*context);
  Require(avcodec_open2(context.get(), codec, nullptr) == 0);
  return context;
}

FramePtr NewFrame() {
  FramePtr frame(av_frame_alloc());
  Require(frame != nullptr);
  return frame;
}

void AllocateBuffers(AVFrame& frame) { Require(av_frame_get_buffer(&frame, 0) == 0); }

PacketPtr NewPacket(core::Bytes bytes) {
  PacketPtr packet(av_packet_alloc());
  Require(packet && av_new_packet(packet.get(), static_cast<int>(bytes.size())) == 0);
  std::ranges::copy(bytes, packet->data);
  return packet;
}

FramePtr ReceiveFrame(AVCodecContext& decoder) {
  FramePtr frame = NewFrame();
  if (avcodec_receive_frame(&decoder, frame.get()) != 0) return nullptr;
  return frame;
}

PacketPtr EncodeFrame(AVCodecContext& encoder, const AVFrame& frame) {
  PacketPtr packet = NewPacket({});
  if (avcodec_send_frame(&encoder, &frame) != 0) return nullptr;
  if (avcodec_receive_packet(&encoder, packet.get()) != 0) return nullptr;
  return packet;
}

}  // namespace talvir
