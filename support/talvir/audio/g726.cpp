#include "support/talvir/audio/g726.h"

#include <algorithm>
#include <new>

namespace talvir {
namespace {

constexpr int kSamplesPerUnit = TALVIR_PCM_UNIT / sizeof(std::int16_t);

void DescribeG726(AVCodecContext& context) {
  context.sample_rate = TALVIR_SAMPLE_RATE;
  context.sample_fmt = AV_SAMPLE_FMT_S16;
  context.bit_rate = TALVIR_G726_BIT_RATE;
  context.bits_per_coded_sample = TALVIR_G726_BIT_RATE / TALVIR_SAMPLE_RATE;
  av_channel_layout_default(&context.ch_layout, 1);
}

}  // namespace

G726Encoder::G726Encoder()
    : codec_(OpenCodec(avcodec_find_encoder(AV_CODEC_ID_ADPCM_G726LE), DescribeG726)) {
  // FFmpeg insists on frames of the one size it names, which the coder itself does not care about.
  // With the smallest, any block is encoded at once and no sample is held back.
  codec_->frame_size = kSamplesPerUnit;
}

core::Buffer G726Encoder::Encode(core::Bytes pcm) {
  const FramePtr unit = NewFrame();
  unit->format = codec_->sample_fmt;
  unit->nb_samples = kSamplesPerUnit;
  av_channel_layout_default(&unit->ch_layout, 1);
  AllocateBuffers(*unit);

  core::Buffer frame;
  for (; !pcm.empty(); pcm = pcm.subspan(TALVIR_PCM_UNIT)) {
    std::ranges::copy(pcm.first(TALVIR_PCM_UNIT), unit->data[0]);
    const PacketPtr packet = EncodeFrame(*codec_, *unit);
    if (!packet) throw std::bad_alloc();
    frame.insert(frame.end(), packet->data, packet->data + packet->size);
  }
  return frame;
}

G726Decoder::G726Decoder()
    : codec_(OpenCodec(avcodec_find_decoder(AV_CODEC_ID_ADPCM_G726LE), DescribeG726)) {}

Samples G726Decoder::Decode(core::Bytes frame) {
  avcodec_send_packet(codec_.get(), NewPacket(frame).get());
  const FramePtr decoded = ReceiveFrame(*codec_);
  if (!decoded) throw std::bad_alloc();  // every code word is valid, so nothing else can fail
  const auto* samples = reinterpret_cast<const std::int16_t*>(decoded->data[0]);
  return {samples, samples + decoded->nb_samples};
}

}  // namespace talvir
