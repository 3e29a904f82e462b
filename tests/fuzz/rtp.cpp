// RTP packets of H.264 and sound, made into frames. Whatever comes, a video frame is Annex B, no
// larger than a group may grow, the first after a wait is a key frame, and sound is the payload of
// its packet. A step may send one packet many times over, numbered on, so that units and groups
// can grow to their limits.
#include "media/rtsp/frame_assembler.h"
#include "stravo/media.h"
#include "tests/fuzz/fuzz.h"

namespace {

using namespace sim;

enum Op : std::uint8_t { kVideo, kAudio, kWaitForKey, kRepeatVideo, kOps };

// A repeated packet: its first byte times this is the count, and the rest is sent.
constexpr std::size_t kRepeatUnit = 16;

class Assembly {
 public:
  void Step(const fuzz::Step& step) {
    const Bytes packet(step.bytes.begin(), step.bytes.end());
    switch (step.op % kOps) {
      case kVideo: return assembler_.OnVideoPacket(packet);
      case kAudio:
        audioPacket_ = &packet;
        assembler_.OnAudioPacket(packet);
        audioPacket_ = nullptr;
        return;
      case kWaitForKey: keyWait_ = true; return assembler_.WaitForKeyFrame();
      case kRepeatVideo: return Repeat(packet);
    }
  }

 private:
  void Repeat(const Bytes& step) {
    if (step.size() < 1 + 4) return;
    Bytes packet = Slice(step, 1);
    for (std::size_t i = 0; i < step[0] * kRepeatUnit; ++i) {
      assembler_.OnVideoPacket(packet);
      const auto sequence = static_cast<std::uint16_t>((packet[2] << 8 | packet[3]) + 1);
      packet[2] = static_cast<std::uint8_t>(sequence >> 8);
      packet[3] = static_cast<std::uint8_t>(sequence);
    }
  }

  void OnFrame(const media::MediaFrame& frame) {
    if (frame.type == FRAME_TYPE_KEY || frame.type == FRAME_TYPE_VIDEO) return OnVideo(frame);
    fuzz::Check(audioPacket_ && frame.bytes.data() == audioPacket_->data() + 12 &&
                    frame.bytes.size() == audioPacket_->size() - 12,
                "sound is the payload of its packet");
    fuzz::Check(frame.stamp <= U64At(*audioPacket_, 4), "sound stamped later than its packet");
  }

  void OnVideo(const media::MediaFrame& frame) {
    const Bytes bytes(frame.bytes.begin(), frame.bytes.end());
    fuzz::Check(Slice(bytes, 0, 4) == Bytes{0, 0, 0, 1}, "a frame begins with a start code");
    fuzz::Check(bytes.size() <= media::FrameAssembler::kLargestGroup, "a frame above the limit");
    fuzz::Check(!keyWait_ || frame.type == FRAME_TYPE_KEY, "a picture before the key frame");
    keyWait_ = false;
  }

  const Bytes* audioPacket_ = nullptr;
  bool keyWait_ = true;
  media::FrameAssembler assembler_{[this](const media::MediaFrame& frame) { OnFrame(frame); }};
};

Bytes Rtp(std::uint16_t sequence, bool marker, std::uint8_t payloadType, const Bytes& payload) {
  return Join({{0x80, static_cast<std::uint8_t>(marker << 7 | payloadType)},
               {static_cast<std::uint8_t>(sequence >> 8), static_cast<std::uint8_t>(sequence)},
               U64(90000),
               payload});
}

// A key frame with its IDR picture in FU-A fragments, a picture and a sound.
Bytes Stream() {
  const Bytes idr = Noise(300);
  const Bytes packets[] = {
      Rtp(1, false, 96, Join({{0x67}, Noise(12)})),
      Rtp(2, false, 96, Join({{0x68}, Noise(4)})),
      Rtp(3, false, 96, Join({{0x7C, 0x85}, Slice(idr, 0, 100)})),
      Rtp(4, false, 96, Join({{0x7C, 0x05}, Slice(idr, 100, 100)})),
      Rtp(5, true, 96, Join({{0x7C, 0x45}, Slice(idr, 200)})),
      Rtp(6, true, 96, Join({{0x41}, Noise(50)})),
  };
  Bytes stream;
  for (const Bytes& packet : packets) Append(stream, fuzz::StepBytes(kVideo, packet));
  Append(stream, fuzz::StepBytes(kAudio, Rtp(1, false, 97, Noise(20))));
  return stream;
}

}  // namespace

std::vector<Bytes> fuzz::Seeds() {
  const Bytes idr = Noise(1400);
  const Bytes longKey = Join({
      StepBytes(kVideo, Rtp(1, false, 96, Join({{0x67}, Noise(12)}))),
      StepBytes(kVideo, Rtp(2, false, 96, Join({{0x7C, 0x85}, idr}))),
      StepBytes(kRepeatVideo, Join({{255}, Rtp(3, false, 96, Join({{0x7C, 0x05}, idr}))})),
      StepBytes(kVideo, Rtp(4083, true, 96, Join({{0x7C, 0x45}, idr}))),
  });
  return {Stream(), Join({Stream(), StepBytes(kWaitForKey, {}), Stream()}), longKey};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Assembly assembly;
  for (const fuzz::Step& step : fuzz::Steps({data, size})) assembly.Step(step);
  return 0;
}
