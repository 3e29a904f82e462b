#include "sim/services/live_video.h"

#include <memory>

#include "sim/services/rtp.h"

namespace sim {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kAudioBytesPerPicture = 200;
constexpr std::uint8_t kAudioPayloadType = 97;
constexpr std::size_t kUnpacedBatch = 128 * 1024;
constexpr std::uint32_t kRtpTicksPerPicture = 3600;

struct Programme {
  LiveVideo video;
  std::vector<std::vector<RtpPacket>> pictures;
};

// One client, on its connection's thread.
class Viewer {
 public:
  Viewer(const Programme& programme, Connection& connection)
      : video_(programme.video), pictures_(programme.pictures), connection_(connection) {
    videoTrack_.sequence = video_.firstSequence;
  }

  void Serve() {
    for (bool alive = true; alive;) {
      alive = !IsStreaming() || connection_.HasInput() ? AnswerRequest() : SendPictures();
    }
  }

 private:
  bool IsStreaming() const {
    return playing_ && (video_.passes == 0 || next_ < video_.passes * pictures_.size());
  }

  bool AnswerRequest() {
    const auto request = ReadRtspRequest(connection_);
    if (!request) return false;
    if (video_.onRequest) video_.onRequest(*request);

    // The last track that a client sets up is its video.
    const std::string transport = request->Field("Transport");
    if (const std::size_t equals = transport.find("interleaved="); equals != transport.npos) {
      videoTrack_.channel = transport[transport.find('=', equals) + 1] - '0';
    }
    if (request->Field("OpenAudio") == "1") audio_ = !video_.g726.empty();
    if (request->Method() == "TEARDOWN") playing_ = false;
    if (request->Method() == "PLAY") {
      playing_ = true;
      start_ = Clock::now();
    }
    return connection_.Send(UsualRtspAnswer(*request));
  }

  // The first two pictures go out together, since a client needs the second to hand on the first.
  bool SendPictures() {
    out_.clear();
    do {
      WritePicture();
    } while (IsStreaming() && (video_.paced ? next_ < 2 : out_.size() < kUnpacedBatch));
    if (!connection_.Send(out_)) return false;
    const std::chrono::microseconds due((next_ - 1) * LiveVideo::kPictureMicroseconds);
    return !video_.paced || connection_.Pause(start_ + due - Clock::now());
  }

  void WritePicture() {
    const std::uint64_t stamp = video_.standardRtpClock
                                    ? __builtin_bswap32(next_ * kRtpTicksPerPicture)
                                    : (next_ + 1) * LiveVideo::kPictureMicroseconds;
    for (const RtpPacket& packet : pictures_[next_ % pictures_.size()]) {
      videoTrack_.Write(out_, packet, stamp);
    }
    if (audio_) {
      const std::size_t offset = next_ * kAudioBytesPerPicture % video_.g726.size();
      const Bytes frame = Slice(video_.g726, offset, kAudioBytesPerPicture);
      audioTrack_.Write(out_, {frame, true, kAudioPayloadType}, stamp);
    }
    ++next_;
  }

  const LiveVideo& video_;
  const std::vector<std::vector<RtpPacket>>& pictures_;
  Connection& connection_;
  RtpTrack videoTrack_{kVideoChannel};
  RtpTrack audioTrack_{kAudioChannel};
  bool playing_ = false;
  bool audio_ = false;
  std::uint64_t next_ = 0;
  Clock::time_point start_;
  Bytes out_;
};

}  // namespace

void ServeLiveVideo(Platform& platform, LiveVideo video) {
  auto pictures = PacketizeClip(video.h264, video.packetSize);
  const auto programme =
      std::make_shared<const Programme>(Programme{std::move(video), std::move(pictures)});
  platform.media.OnOtherProtocol(
      [programme](Connection& connection) { Viewer(*programme, connection).Serve(); });
}

}  // namespace sim
