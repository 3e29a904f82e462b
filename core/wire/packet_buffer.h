#pragma once

#include <cstddef>
#include <optional>

#include "core/base/bytes.h"
#include "core/wire/stream_frame.h"

namespace core {

// Turns a TCP byte stream back into frames, skipping bytes that belong to none. Frames that lie
// whole in a received block are handed out in place; only one that is cut is copied.
// One thread uses it:
//
//   buffer.Append(block);
//   while (const auto frame = buffer.NextFrame()) Handle(*frame);
//   if (buffer.IsOverflow()) EndConnection();
class CPacketBuffer {
 public:
  // The capacity is the length of the longest frame that the owner takes.
  explicit CPacketBuffer(std::size_t capacity) : capacity_(capacity) {}

  // For a new connection.
  void Reset();

  // The block is borrowed until NextFrame gives nothing.
  void Append(Bytes block) { block_ = block; }
  // The frame is valid until the next call.
  std::optional<StreamFrame> NextFrame();

  // The stream has announced a frame above the capacity; nothing more comes out before a Reset.
  bool IsOverflow() const { return overflow_; }

 private:
  std::optional<StreamFrame> CompleteHeldFrame();
  std::optional<StreamFrame> FrameAtFront(Bytes bytes);
  bool FillHeld(std::size_t size);

  std::size_t capacity_;
  Bytes block_;  // what is left of the block
  Buffer held_;  // the start of a frame that began in an earlier block
  bool heldIsHandedOut_ = false;
  bool overflow_ = false;
};

}  // namespace core
