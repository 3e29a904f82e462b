#include "sim/services/audio.h"

namespace sim {
namespace {

constexpr std::size_t kFrameSize = 200;
constexpr std::chrono::microseconds kFrameTime{40000};

void Listen(const Bytes& g726, Connection& connection) {
  const Bytes head = Join({U32(1), U32(8000), U16(1), U16(16), U32(40000)});
  connection.Send(FrameBytes(kAudioHeadFrame, head));
  for (std::uint64_t index = 0; connection.Pause(kFrameTime); ++index) {
    const Bytes sound = Slice(g726, index % (g726.size() / kFrameSize) * kFrameSize, kFrameSize);
    if (!connection.Send(AudioFrameBytes(index * kFrameTime.count(), sound))) return;
  }
}

}  // namespace

Bytes AudioFrameBytes(std::uint64_t stamp, const Bytes& sound) {
  return FrameBytes(kAudioFrame, Join({U32(0), U32(sound.size()), U64(stamp), sound}));
}

void ServeAudio(Platform& platform, const Bytes& g726) {
  platform.media.OnRequest(kLiveAudioStream, [g726](const Packet& request, Connection& connection) {
    if (connection.Send(Answer(request))) Listen(g726, connection);
  });
  platform.media.OnRequest(kTalkbackStream, [](const Packet& request, Connection& connection) {
    connection.Send(Answer(request));
    while (const auto frame = connection.ReadFrame()) {
      if (frame->type == kAudioFrame || frame->type == kAudioHeadFrame) {
        connection.Send(FrameBytes(frame->type, frame->payload));
      }
    }
  });
  platform.media.AnswerRequest(kBroadcastStream, 0);
}

}  // namespace sim
