#include "media/audio/frame_fifo.h"

#include <algorithm>

namespace media {

bool CFrameFifo::PushFrame(const AudioFrameHeader& header, const std::uint8_t* data) {
  const std::lock_guard lock(lock_);
  if (frames_.size == headers_.size() || header.length > ring_.size() - bytes_.size) return false;
  headers_[(frames_.first + frames_.size++) % headers_.size()] = header;

  const std::size_t at = (bytes_.first + bytes_.size) % ring_.size();
  const std::size_t beforeWrap = std::min<std::size_t>(header.length, ring_.size() - at);
  std::copy_n(data, beforeWrap, ring_.begin() + at);
  std::copy_n(data + beforeWrap, header.length - beforeWrap, ring_.begin());
  bytes_.size += header.length;
  return true;
}

std::optional<AudioFrameHeader> CFrameFifo::PopFrame(core::MutableBytes destination) {
  const std::lock_guard lock(lock_);
  const AudioFrameHeader header = headers_[frames_.first];
  if (frames_.size == 0 || header.length > destination.size()) return std::nullopt;
  frames_ = {(frames_.first + 1) % headers_.size(), frames_.size - 1};

  const std::size_t beforeWrap = std::min<std::size_t>(header.length, ring_.size() - bytes_.first);
  std::copy_n(ring_.begin() + bytes_.first, beforeWrap, destination.begin());
  std::copy_n(ring_.begin(), header.length - beforeWrap, destination.begin() + beforeWrap);
  bytes_ = {(bytes_.first + header.length) % ring_.size(), bytes_.size - header.length};
  return header;
}

std::size_t CFrameFifo::GetCount() const {
  const std::lock_guard lock(lock_);
  return frames_.size;
}

void CFrameFifo::Reset() {
  const std::lock_guard lock(lock_);
  frames_ = bytes_ = {};
}

}  // namespace media
