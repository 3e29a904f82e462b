#include "support/talvir/video/player.h"

#include <new>
#include <utility>

namespace talvir {
namespace {

using std::chrono::milliseconds;

constexpr ClientValue kMostDelayMs = 60000;
constexpr std::chrono::hours kIdleWait{1};

// Nothing for a type that is not played, or for a frame that is not of its type.
std::optional<FrameKind> KindOf(std::uint32_t frameType, core::Bytes frame) {
  switch (frameType) {
    case TALVIR_FRAME_KEY:
    case TALVIR_FRAME_VIDEO:
      if (!IsVideoFrame(frame)) return std::nullopt;
      return frameType == TALVIR_FRAME_KEY ? FrameKind::kKey : FrameKind::kVideo;
    case TALVIR_FRAME_AUDIO_02:
    case TALVIR_FRAME_AUDIO_09:
    case TALVIR_FRAME_AUDIO_1:
      if (!IsAudioFrame(frame)) return std::nullopt;
      return FrameKind::kAudio;
    default: return std::nullopt;
  }
}

}  // namespace

// Makes a change under the lock, and has the thread look at the queue again.
void Player::Change(auto change) {
  const core::CAutoLock lock(lock_);
  change();
  changed_.Set();
}

Player::Player() {
  if (!changed_ || !thread_.Start([this] { Run(); })) throw std::bad_alloc();
}

void Player::Stop() {
  Change([&] { stopping_ = true; });
  thread_.Stop();
}

int Player::OpenStream(std::size_t queueSize) {
  if (queueSize == 0) return TALVIR_ERR_ARGUMENT;
  Change([&] {
    ResetStream();
    queue_.SetCapacity(queueSize);
  });
  return TALVIR_OK;
}

int Player::InputFrame(core::Bytes frame, std::uint32_t frameType, std::uint64_t stamp) {
  const auto kind = KindOf(frameType, frame);
  if (!kind) return TALVIR_ERR_FORMAT;
  QueuedFrame queued{*kind, stamp, Clock::now(), {frame.begin(), frame.end()}};

  const core::CAutoLock lock(lock_);
  if (!queue_.isOpen()) return TALVIR_ERR_STATE;
  if (!queue_.Push(std::move(queued))) return TALVIR_ERR_FULL;
  changed_.Set();
  return TALVIR_OK;
}

void Player::ResetStream() {
  Change([&] {
    queue_.Clear();
    showing_ = false;
    playStamp_ = 0;
    speaker_.Reset();
  });
}

int Player::SetStreamMode(int mode) {
  if (mode != TALVIR_STREAM_LIVE && mode != TALVIR_STREAM_PACED) return TALVIR_ERR_ARGUMENT;
  Change([&] { queue_.rules().paced = mode == TALVIR_STREAM_PACED; });
  return TALVIR_OK;
}

int Player::SetDelayTime(ClientValue delay, ClientValue lateLimit) {
  if (delay > kMostDelayMs || lateLimit > kMostDelayMs) return TALVIR_ERR_ARGUMENT;
  Change([&] {
    queue_.rules().delay = milliseconds(delay);
    queue_.rules().lateLimit = milliseconds(lateLimit);
  });
  return TALVIR_OK;
}

void Player::SetWindow(void* window) {
  view_.SetWindow(window);
  Change([&] { queue_.rules().hasWindow = window != nullptr; });
}

void Player::SetKeyFramesOnly(bool on) {
  Change([&] { queue_.rules().keyFramesOnly = on; });
}

void Player::Pause(bool pause) {
  Change([&] { queue_.rules().paused = pause; });
}

void Player::Redraw() {
  Change([&] { redraw_ = true; });
}

int Player::GetVideoFrameNum() {
  const core::CAutoLock lock(lock_);
  return queue_.videoCount() + showing_;
}

std::uint64_t Player::GetPlayStamp() {
  const core::CAutoLock lock(lock_);
  return playStamp_;
}

void Player::Run() {
  core::CAutoLock lock(lock_);
  while (!stopping_) {
    changed_.Reset();
    const auto now = Clock::now();
    const bool redraw = std::exchange(redraw_, false);
    const auto due = queue_.Pop(now);
    const auto wait = std::chrono::ceil<milliseconds>(queue_.TimeToNext(now).value_or(kIdleWait));
    showing_ = due && due->frame.kind != FrameKind::kAudio;
    lock.unlock();

    // When memory is short a picture is lost, but the thread goes on.
    if (redraw) core::Guarded([&] { view_.Draw(); });
    if (due) {
      core::Guarded([&] { Play(*due); });
    } else {
      changed_.Wait(static_cast<std::uint32_t>(wait.count()));
    }
    lock.lock();
  }
}

void Player::Play(const DueFrame& due) {
  if (due.frame.kind == FrameKind::kAudio) {
    speaker_.InputFrame(due.frame.bytes);
    return;
  }
  if (due.restart) decoder_.Restart();
  for (FramePtr& picture : decoder_.Decode(due.frame.bytes, due.frame.stamp, due.alone)) {
    if (due.late) {
      view_.Announce(*picture);
    } else if (const AVFrame* kept = Keep(std::move(picture))) {
      view_.Announce(*kept);
      view_.Draw();
    }
  }
}

// Null when the stream was reset while the picture was being decoded.
const AVFrame* Player::Keep(FramePtr picture) {
  const core::CAutoLock lock(lock_);
  if (!showing_) return nullptr;
  playStamp_ = StampOf(*picture);
  return &view_.Keep(std::move(picture));
}

}  // namespace talvir
