#include "support/pellar/workers.h"

#include <algorithm>

namespace pellar {
namespace {

constexpr std::uint32_t kTickMs = 20;

}  // namespace

bool Workers::Start(std::function<void()> onTick) {
  if (!supervisor_.Start([this, tick = std::move(onTick)] { Supervise(tick); })) return false;
  for (std::size_t index = 0; index < threads_.size(); ++index) {
    if (!threads_[index].Start([this, index] { Work(index); })) return false;
  }
  return true;
}

void Workers::Stop() {
  supervisor_.Stop();
  for (core::CWorkThread& thread : threads_) thread.Stop();
}

bool Workers::IsCurrent() const {
  return std::ranges::any_of(threads_, &core::CWorkThread::IsCurrent);
}

void Workers::Supervise(const std::function<void()>& onTick) {
  CallIn(1);
  bool wasHeldUp = false;
  while (!supervisor_.StopEvent()->Wait(kTickMs)) {
    const bool heldUp = inCallback_ >= atWork_;
    const bool needsHelp = heldUp && wasHeldUp;
    if (needsHelp) CallIn(atWork_ + 1);
    wasHeldUp = heldUp;
    core::Guarded(onTick);
  }
  // The others cannot wait for their own stop events.
  loop_.stop();
  CallIn(threads_.size());
}

void Workers::CallIn(std::size_t count) {
  const std::lock_guard lock(lock_);
  atWork_ = count;
  calledIn_.notify_all();
}

void Workers::Work(std::size_t index) {
  {
    std::unique_lock lock(lock_);
    calledIn_.wait(lock, [&] { return index < atWork_; });
  }
  while (!loop_.stopped()) core::Guarded([this] { loop_.run(); });
}

}  // namespace pellar
