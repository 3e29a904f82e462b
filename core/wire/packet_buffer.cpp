#include "core/wire/packet_buffer.h"

#include <algorithm>
#include <utility>

namespace core {
namespace {

// Whether a frame begins here, as far as the bytes go.
bool MayBeginFrame(Bytes bytes) {
  const std::size_t compared = std::min(bytes.size(), kStreamMarker.size());
  if (std::memcmp(bytes.data(), kStreamMarker.data(), compared) != 0) return false;
  const auto header = ReadRecord<StreamHeader>(bytes);
  return !header || header->length >= sizeof(StreamHeader);
}

// The first offset at which a frame may begin; the size when there is none.
std::size_t FindMarker(Bytes bytes) {
  std::size_t offset = 0;
  while (offset < bytes.size() && !MayBeginFrame(bytes.subspan(offset))) ++offset;
  return offset;
}

}  // namespace

void CPacketBuffer::Reset() {
  block_ = {};
  held_.clear();
  heldIsHandedOut_ = overflow_ = false;
}

std::optional<StreamFrame> CPacketBuffer::NextFrame() {
  if (std::exchange(heldIsHandedOut_, false)) held_.clear();
  if (overflow_) return std::nullopt;
  if (const auto frame = CompleteHeldFrame(); frame || !held_.empty()) return frame;

  block_ = block_.subspan(FindMarker(block_));
  const auto frame = FrameAtFront(block_);
  if (frame) {
    block_ = block_.subspan(sizeof(StreamHeader) + frame->payload.size());
  } else if (!overflow_) {
    FillHeld(block_.size());
  }
  return frame;
}

std::optional<StreamFrame> CPacketBuffer::CompleteHeldFrame() {
  while (!held_.empty() && FillHeld(sizeof(StreamHeader))) {
    if (const std::size_t junk = FindMarker(held_)) {
      held_.erase(held_.begin(), held_.begin() + junk);
      continue;
    }
    FillHeld(std::min<std::size_t>(ReadRecord<StreamHeader>(held_)->length, capacity_));
    const auto frame = FrameAtFront(held_);
    heldIsHandedOut_ = frame.has_value();
    return frame;
  }
  return std::nullopt;
}

std::optional<StreamFrame> CPacketBuffer::FrameAtFront(Bytes bytes) {
  const auto header = ReadRecord<StreamHeader>(bytes);
  if (!header) return std::nullopt;
  overflow_ = header->length > capacity_;
  if (overflow_ || header->length > bytes.size()) return std::nullopt;
  return StreamFrame{header->type(), bytes.first(header->length).subspan(sizeof(StreamHeader))};
}

// Moves bytes over from the block until `size` are held; false when the block runs out first.
bool CPacketBuffer::FillHeld(std::size_t size) {
  const std::size_t count = std::min(size - std::min(size, held_.size()), block_.size());
  core::Append(held_, block_.first(count));
  block_ = block_.subspan(count);
  return held_.size() >= size;
}

}  // namespace core
