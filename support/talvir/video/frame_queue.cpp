#include "support/talvir/video/frame_queue.h"

#include <algorithm>
#include <utility>

namespace talvir {
namespace {

using namespace std::chrono_literals;
using std::chrono::duration_cast;
using std::chrono::microseconds;

// About what holding a frame costs, so that tiny frames cannot exceed the bound many times over.
constexpr std::size_t kLeastCost = 64;

// Beyond these a stamp is not believed. Too early means a gap in the recording; too late means that
// the stamps went back or the frames came slowly, and racing to catch up would look wrong.
constexpr auto kMostEarly = 10s;
constexpr auto kMostLate = 500ms;

std::size_t CostOf(const QueuedFrame& frame) { return std::max(frame.bytes.size(), kLeastCost); }
bool IsVideo(const QueuedFrame& frame) { return frame.kind != FrameKind::kAudio; }

}  // namespace

bool FrameQueue::Push(QueuedFrame frame) {
  if (CostOf(frame) > capacity_ - used_) return false;
  const QueuedFrame& queued = frames_.emplace_back(std::move(frame));
  used_ += CostOf(queued);
  videoCount_ += IsVideo(queued);
  return true;
}

void FrameQueue::Clear() {
  while (!frames_.empty()) TakeFirst();
  needsKeyFrame_ = true;
  anchor_.reset();
}

std::optional<DueFrame> FrameQueue::Pop(Clock::time_point now) {
  if (rules_.paused) {
    anchor_.reset();
    return std::nullopt;
  }
  while (!frames_.empty() && PassesOver(frames_.front().kind)) {
    if (IsVideo(TakeFirst())) needsKeyFrame_ = true;
  }
  if (frames_.empty()) return std::nullopt;

  KeepPace(frames_.front(), now);
  const microseconds wait = TimeTo(frames_.front(), now);
  if (wait > 0us) return std::nullopt;
  return TakeDue(-wait);
}

std::optional<microseconds> FrameQueue::TimeToNext(Clock::time_point now) const {
  if (rules_.paused || frames_.empty()) return std::nullopt;
  return TimeTo(frames_.front(), now);
}

bool FrameQueue::PassesOver(FrameKind kind) const {
  if (kind == FrameKind::kAudio) return rules_.keyFramesOnly;
  if (kind == FrameKind::kKey) return !rules_.hasWindow;
  return !rules_.hasWindow || rules_.keyFramesOnly || needsKeyFrame_;
}

microseconds FrameQueue::TimeTo(const QueuedFrame& frame, Clock::time_point now) const {
  if (!rules_.paced) return duration_cast<microseconds>(frame.arrival + rules_.delay - now);
  if (!IsVideo(frame) || !anchor_) return 0us;
  // A stamp may be anything, so the sum is made without sign, where it cannot overflow.
  const auto elapsed = duration_cast<microseconds>(now - anchor_->time).count();
  return microseconds(static_cast<std::int64_t>(frame.stamp - anchor_->stamp -
                                                static_cast<std::uint64_t>(elapsed)));
}

void FrameQueue::KeepPace(const QueuedFrame& frame, Clock::time_point now) {
  if (!rules_.paced || !IsVideo(frame)) return;
  const microseconds wait = TimeTo(frame, now);
  if (!anchor_ || wait > kMostEarly || wait < -kMostLate) anchor_ = Anchor{frame.stamp, now};
}

DueFrame FrameQueue::TakeDue(microseconds lateness) {
  DueFrame due{TakeFirst()};
  if (!IsVideo(due.frame)) return due;
  due.restart = needsKeyFrame_;
  due.alone = rules_.keyFramesOnly;
  due.late =
      !rules_.paced && rules_.lateLimit > 0ms && lateness > rules_.lateLimit && videoCount_ > 0;
  needsKeyFrame_ = due.alone;
  return due;
}

QueuedFrame FrameQueue::TakeFirst() {
  QueuedFrame frame = std::move(frames_.front());
  frames_.pop_front();
  used_ -= CostOf(frame);
  videoCount_ -= IsVideo(frame);
  return frame;
}

}  // namespace talvir
