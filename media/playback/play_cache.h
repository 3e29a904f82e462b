#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "core/base/bytes.h"
#include "core/os/file.h"

namespace media {

// Stamps count microseconds, positions milliseconds.
inline constexpr std::uint64_t kStampsPerMs = 1000;

struct CachedFrame {
  std::uint32_t tag;
  std::uint64_t stamp;  // 0 is none
  core::Bytes bytes;
};

// The frames that a playback has received, in a temporary file; only their index is in memory.
// One thread at a time uses it.
class CPlayCache {
 public:
  ~CPlayCache() { CloseCache(); }

  // False when it is open already, or there is no temporary file to be had.
  bool OpenCache();
  // Deletes the file.
  void CloseCache();
  // Empties it.
  void ResetCache();

  // False when the frame could not be written whole; it is then left out.
  bool WriteFrame(const CachedFrame& frame);
  // The next frame that has not been read. Its bytes are valid until the next call.
  std::optional<CachedFrame> ReadFrame();

  // Whether the frames that have not been read last at least so long.
  bool IsBuffered(std::uint32_t ms) const;
  bool IsInCache(std::uint64_t stamp) const;
  // Goes on with the nearest key frame at or before the stamp, else with the first one after it,
  // else with the nearest frame at or before it.
  void SeekFrame(std::uint64_t stamp);

 private:
  struct CacheIndexEntry {
    std::uint64_t stamp;
    std::uint64_t offset;
    std::uint32_t length;
    std::uint32_t tag;
  };
  static_assert(sizeof(CacheIndexEntry) == 24);

  std::string path_;
  os::File file_;
  std::deque<CacheIndexEntry> index_;  // in order of arrival
  std::size_t readIndex_ = 0;
  core::Buffer readBuffer_;
};

}  // namespace media
