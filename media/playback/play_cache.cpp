#include "media/playback/play_cache.h"

#include <algorithm>

#include "stravo/media.h"

namespace media {
namespace {

constexpr char kFilePrefix[] = "qvsplay";
constexpr std::size_t kReadBufferSlack = 256;

constexpr auto kHasStamp = [](const auto& entry) { return entry.stamp != 0; };

}  // namespace

bool CPlayCache::OpenCache() {
  if (file_) return false;
  file_ = os::File::CreateTemporary(kFilePrefix, path_);
  return bool(file_);
}

void CPlayCache::CloseCache() {
  if (!file_) return;
  ResetCache();
  file_ = {};
  os::RemoveFile(path_);
}

void CPlayCache::ResetCache() {
  // This only gives the space back: the index says where the next frame goes.
  if (file_) file_.Resize(0);
  index_.clear();
  readIndex_ = 0;
}

bool CPlayCache::WriteFrame(const CachedFrame& frame) {
  const std::uint64_t offset = index_.empty() ? 0 : index_.back().offset + index_.back().length;
  if (!file_ || !file_.WriteAt(offset, frame.bytes)) return false;
  index_.push_back(
      {frame.stamp, offset, static_cast<std::uint32_t>(frame.bytes.size()), frame.tag});
  return true;
}

std::optional<CachedFrame> CPlayCache::ReadFrame() {
  while (readIndex_ < index_.size()) {
    const CacheIndexEntry& entry = index_[readIndex_++];
    if (readBuffer_.size() < entry.length) {
      readBuffer_ = core::Buffer(entry.length + kReadBufferSlack);
    }
    const core::MutableBytes bytes(readBuffer_.data(), entry.length);
    if (file_.ReadAt(entry.offset, bytes) == bytes.size()) {
      return CachedFrame{entry.tag, entry.stamp, bytes};
    }
  }
  return std::nullopt;
}

// A frame without a stamp tells no time, and a stream that was resumed may have gone back in time,
// which is not time buffered either.
bool CPlayCache::IsBuffered(std::uint32_t ms) const {
  const auto first = std::find_if(index_.begin() + readIndex_, index_.end(), kHasStamp);
  if (first == index_.end()) return false;
  const auto last = std::find_if(index_.rbegin(), index_.rend(), kHasStamp);
  return last->stamp >= first->stamp && (last->stamp - first->stamp) / kStampsPerMs >= ms;
}

bool CPlayCache::IsInCache(std::uint64_t stamp) const {
  const auto first = std::ranges::find_if(index_, kHasStamp);
  const auto last = std::find_if(index_.rbegin(), index_.rend(), kHasStamp);
  return first != index_.end() && first->stamp <= stamp && stamp <= last->stamp;
}

// No halving here, because the stamps are not in order: a stream that is resumed begins at a key
// frame that has come before. Of two copies the later is taken, which the rest follows seamlessly.
void CPlayCache::SeekFrame(std::uint64_t stamp) {
  std::optional<std::size_t> keyBefore, keyAfter, frameBefore;
  const auto keepNearer = [&](std::optional<std::size_t>& nearest, std::size_t at) {
    if (!nearest || index_[*nearest].stamp <= index_[at].stamp) nearest = at;
  };
  for (std::size_t at = 0; at < index_.size(); ++at) {
    const bool isKey = index_[at].tag == FRAME_TYPE_KEY;
    if (index_[at].stamp <= stamp) {
      keepNearer(isKey ? keyBefore : frameBefore, at);
    } else if (isKey && !keyAfter) {
      keyAfter = at;
    }
  }
  readIndex_ = keyBefore.value_or(keyAfter.value_or(frameBefore.value_or(0)));
}

}  // namespace media
