#include "support/talvir/video/video_decoder.h"

#include <algorithm>

namespace talvir {
namespace {

// A damaged parameter set could otherwise ask for all the memory of a 32-bit host.
constexpr std::int64_t kMaxPixels = 4096 * 2304;

}  // namespace

bool IsVideoFrame(core::Bytes frame) {
  const auto one = std::ranges::find_if(frame, [](std::uint8_t byte) { return byte != 0; });
  return one - frame.begin() >= 2 && frame.end() - one >= 2 && *one == 1;
}

VideoDecoder::VideoDecoder()
    : codec_(OpenCodec(avcodec_find_decoder(AV_CODEC_ID_H264),
                       [](AVCodecContext& codec) { codec.max_pixels = kMaxPixels; })) {}

std::vector<FramePtr> VideoDecoder::Decode(core::Bytes frame, std::uint64_t stamp, bool alone) {
  const PacketPtr packet = NewPacket(frame);
  packet->pts = static_cast<std::int64_t>(stamp);
  std::vector<FramePtr> pictures;
  Send(packet.get(), pictures);
  if (alone) {
    Send(nullptr, pictures);
    Restart();
  }
  return pictures;
}

void VideoDecoder::Restart() { avcodec_flush_buffers(codec_.get()); }

void VideoDecoder::Send(const AVPacket* packet, std::vector<FramePtr>& pictures) {
  avcodec_send_packet(codec_.get(), packet);
  while (FramePtr picture = ReceiveFrame(*codec_)) pictures.push_back(std::move(picture));
}

}  // namespace talvir
