// The frames of a playback stream, through the cache, while the host seeks, restarts and asks for
// positions. What comes out of the cache is always a run of the frames that went in, byte for
// byte, starting again only where a seek or a new stream may start it; and it counts as buffered
// only when the unread frames cover the time.
#include <optional>
#include <set>

#include "media/playback/playback_stream.h"
#include "stravo/media.h"
#include "tests/fuzz/fuzz.h"

namespace {

using namespace sim;

enum Op : std::uint8_t {
  kData,
  kRead,
  kSeek,
  kStartOver,
  kBeginStream,
  kIFrameOnly,
  kPositions,
  kOps
};

constexpr std::uint32_t kFileInfoTag = 2;
constexpr std::size_t kMediaHeader = 16;

struct Written {
  std::uint32_t tag;
  std::uint64_t stamp;
  Bytes bytes;

  bool operator==(const Written&) const = default;
};

class Playback {
 public:
  Playback() { fuzz::Check(stream_.Open({.name = "file"}, {}), "no cache file"); }

  void Step(const fuzz::Step& step) {
    const Bytes bytes(step.bytes.begin(), step.bytes.end());
    switch (step.op % kOps) {
      case kData: return OnData(bytes);
      case kRead: return Read();
      case kSeek: return Seek(U32At(bytes, 0));
      case kStartOver: stream_.StartOver(); return Emptied();
      case kBeginStream: stream_.BeginStream(); return;
      case kIFrameOnly: stream_.SetIFrameOnly(bytes.empty() ? 0 : bytes[0]); return;
      case kPositions:
        stream_.PlayedPosition(U64At(bytes, 0));
        stream_.ReceivedPosition();
        stream_.TakeIFrameChange();
        return CheckBuffered(U32At(bytes, 8));
    }
  }

 private:
  void OnData(const Bytes& data) {
    const bool cached =
        stream_.IsCurrent() && data.size() >= kMediaHeader && U32At(data, 0) != kFileInfoTag;
    stream_.OnDataFrame({{}, data});
    if (cached) written_.push_back({U32At(data, 0), U64At(data, 8), Slice(data, kMediaHeader)});
  }

  void Read() {
    const auto frame = stream_.cache().ReadFrame();
    std::set<std::size_t> next;
    for (const std::size_t at : candidates_) {
      const bool same =
          frame ? at < written_.size() &&
                      written_[at] == Written{frame->tag, frame->stamp,
                                              Bytes(frame->bytes.begin(), frame->bytes.end())}
                : at >= written_.size();
      if (same) next.insert(at + (frame ? 1 : 0));
    }
    fuzz::Check(!next.empty(), "the cache gave a frame out of turn, or a wrong one");
    candidates_ = next;
  }

  void Seek(std::uint32_t position) {
    if (!stream_.Seek(position)) return;
    if (!stream_.IsCurrent()) return Emptied();
    // Somewhere in the cache, by a rule of its own.
    candidates_.clear();
    for (std::size_t at = 0; at < std::max<std::size_t>(written_.size(), 1); ++at) {
      candidates_.insert(at);
    }
  }

  // Buffered means that the unread frames cover so much time. A frame without a stamp covers none.
  void CheckBuffered(std::uint32_t ms) {
    if (ms == 0 || !stream_.cache().IsBuffered(ms) || candidates_.size() != 1) return;
    std::optional<std::uint64_t> first;
    bool covered = false;
    for (std::size_t at = *candidates_.begin(); at < written_.size(); ++at) {
      const std::uint64_t stamp = written_[at].stamp;
      if (stamp == 0) continue;
      if (!first) first = stamp;
      covered = covered || (stamp >= *first && (stamp - *first) / 1000 >= ms);
    }
    fuzz::Check(covered, "buffered without the frames for it");
  }

  void Emptied() {
    written_.clear();
    candidates_ = {0};
  }

  media::PlaybackStream stream_;
  std::vector<Written> written_;
  std::set<std::size_t> candidates_ = {0};  // the index of the next frame, as far as is known
};

Bytes Media(std::uint32_t tag, std::uint64_t stamp, const Bytes& payload) {
  return fuzz::StepBytes(kData, Join({U32(tag), U32(0), U64(stamp), payload}));
}

}  // namespace

std::vector<Bytes> fuzz::Seeds() {
  return {Join({Media(kFileInfoTag, 0, Join({Zeros(24), U64(1000000), Zeros(88)})),
                Media(FRAME_TYPE_KEY, 1000000, Noise(40)),
                Media(FRAME_TYPE_VIDEO, 1040000, Noise(9)), StepBytes(kRead, {}),
                StepBytes(kSeek, U32(20)), StepBytes(kRead, {}), StepBytes(kSeek, U32(90000)),
                StepBytes(kBeginStream, {}), Media(FRAME_TYPE_KEY, 1090000, Noise(5)),
                StepBytes(kPositions, Zeros(12)), StepBytes(kRead, {})})};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Playback playback;
  for (const fuzz::Step& step : fuzz::Steps({data, size})) playback.Step(step);
  return 0;
}
