#pragma once

#include <cstdint>
#include <optional>

#include "core/wire/server_records.h"
#include "core/wire/stream_frame.h"
#include "media/playback/play_cache.h"
#include "stravo/search.h"

namespace media {

struct PlaybackOptions {
  std::uint32_t playParam1;
  std::uint32_t startPosition;
  std::uint32_t playParam2;
  int iframeOnly;
};

struct PlaybackReqRecord {
  core::StreamRequestKind kind;
  core::DeviceId deviceId;
  std::uint32_t valueF;
  std::uint32_t valueG;
  std::uint32_t reserved1;
  PlaybackOptions options;
  core::FixedText<260> name;
  std::uint8_t reserved2[40];
};
static_assert(sizeof(PlaybackReqRecord) == 364);

// The receiving half of a playback, which knows no socket and no decoder: what to ask the server
// for, the cache that its frames go into, and the positions. One thread at a time uses it.
class PlaybackStream {
 public:
  // Forgets the previous file. False when there is no cache file to be had.
  bool Open(const SrchFileRecord& file, const PlaybackOptions& options);
  void Close() { cache_.CloseCache(); }

  PlaybackReqRecord Request() const;
  // The request for a new connection: it carries all that the host has changed so far.
  PlaybackReqRecord BeginStream();
  // False from a seek outside the cache until the next stream is asked for. What the server sends
  // meanwhile is of no use.
  bool IsCurrent() const { return state_.current; }
  void OnDataFrame(const core::DataFrame& frame);

  void SetIFrameOnly(int iframeOnly);
  // The setting, once after each change that the server does not know of.
  std::optional<int> TakeIFrameChange();

  // Moves within the cache, or else starts over there. False until the file has been described.
  bool Seek(std::uint32_t position);
  // Empties the cache for a new stream from the start position.
  void StartOver();

  // `shownStamp` is 0 when no picture has been shown.
  std::uint32_t PlayedPosition(std::uint64_t shownStamp) const;
  std::uint32_t ReceivedPosition() const;

  CPlayCache& cache() { return cache_; }

 private:
  struct State {
    SrchFileRecord file;
    PlaybackOptions options;
    std::uint64_t baseStamp = 0;  // of position 0, once the server has told it
    std::uint64_t lastStamp = 0;  // the last that came since the cache was emptied
    bool current = true;
    bool seekPending = false;  // until the first frame of the new stream
    bool iframeChanged = false;
  };

  std::uint32_t PositionOf(std::uint64_t stamp) const;

  State state_ = {};
  CPlayCache cache_;
};

}  // namespace media
