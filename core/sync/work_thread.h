#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "core/os/event.h"

namespace core {

// A worker thread and its stop event. Every wait of the worker takes that event, so stopping needs
// nothing else: the worker wakes, closes what it owns and returns. Any thread may start and stop.
class CWorkThread {
 public:
  CWorkThread() = default;
  ~CWorkThread() { Stop(); }

  // False when a thread is still held, even one that has ended by itself, or none can be made.
  bool Start(std::function<void()> body);
  // Sets the stop event and waits for the thread; false when none is held. Called by the worker
  // itself it only sets the event, and the thread stays held.
  bool Stop();
  bool IsHeld() const { return Current() != nullptr; }
  // Whether the caller is the worker.
  bool IsCurrent() const;

  // For the worker.
  const os::Event* StopEvent() const;
  bool IsStopping() const { return StopEvent()->IsSet(); }
  // Sleeps for `ms`; false when the stop event cut that short or was set before.
  bool Pause(std::uint32_t ms) const;

  // Stops every thread that this library holds, before its code is unmapped.
  static void StopAll();

 private:
  struct Run;

  std::shared_ptr<Run> Current() const;

  mutable std::mutex lock_;
  std::shared_ptr<Run> run_;
};

}  // namespace core
