#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "core/base/bytes.h"

namespace talvir {

using Clock = std::chrono::steady_clock;

enum class FrameKind { kKey, kVideo, kAudio };

struct QueuedFrame {
  FrameKind kind;
  std::uint64_t stamp;
  Clock::time_point arrival;
  core::Buffer bytes;
};

// A frame whose time has come, and what to do with it.
struct DueFrame {
  QueuedFrame frame;
  bool restart = false;  // it does not follow on from the video frame before it
  bool alone = false;    // the video frames that follow on from it will be passed over
  bool late = false;     // it is to be decoded but not shown
};

// The frames that wait in a play handle, and the rules for which leave it and when. It knows no
// thread and reads no clock; its owner guards it.
class FrameQueue {
 public:
  struct Rules {
    bool paced = false;
    bool paused = false;
    bool keyFramesOnly = false;
    bool hasWindow = false;
    std::chrono::milliseconds delay{0};
    std::chrono::milliseconds lateLimit{0};
  };

  // The capacity is in bytes; with 0, as at first, no stream is open.
  void SetCapacity(std::size_t capacity) { capacity_ = capacity; }
  bool isOpen() const { return capacity_ != 0; }

  Rules& rules() { return rules_; }
  int videoCount() const { return videoCount_; }

  // False when the frame does not fit.
  bool Push(QueuedFrame frame);
  void Clear();

  // Takes the next frame if it is due, dropping on the way those that are passed over.
  std::optional<DueFrame> Pop(Clock::time_point now);

  // After a Pop that gave nothing: how long until one will, unless the frames or the rules change.
  std::optional<std::chrono::microseconds> TimeToNext(Clock::time_point now) const;

 private:
  // A stamp and the time at which it was shown, from which the later frames are timed.
  struct Anchor {
    std::uint64_t stamp;
    Clock::time_point time;
  };

  bool PassesOver(FrameKind kind) const;
  std::chrono::microseconds TimeTo(const QueuedFrame& frame, Clock::time_point now) const;
  void KeepPace(const QueuedFrame& frame, Clock::time_point now);
  DueFrame TakeDue(std::chrono::microseconds lateness);
  QueuedFrame TakeFirst();

  Rules rules_;
  std::deque<QueuedFrame> frames_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  int videoCount_ = 0;
  bool needsKeyFrame_ = true;
  std::optional<Anchor> anchor_;
};

}  // namespace talvir
