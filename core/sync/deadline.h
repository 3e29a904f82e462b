#pragma once

#include <cstdint>

#include "core/os/clock.h"

namespace core {

// Whether at least `ms` have passed since the tick `start`, also across the counter's wrap.
inline bool IsTimeout(std::uint32_t start, std::uint32_t ms) {
  return os::TickCount() - start >= ms;
}

// A time-out that runs from its construction or its last Restart.
class Deadline {
 public:
  explicit Deadline(std::uint32_t ms) : ms_(ms) {}

  void Restart() { start_ = os::TickCount(); }
  bool Expired() const { return IsTimeout(start_, ms_); }

  // For periodic work: true once per period.
  bool RestartIfExpired() {
    if (!Expired()) return false;
    Restart();
    return true;
  }

  std::uint32_t Remaining() const {
    const std::uint32_t elapsed = os::TickCount() - start_;
    return elapsed < ms_ ? ms_ - elapsed : 0;
  }

 private:
  std::uint32_t ms_;
  std::uint32_t start_ = os::TickCount();
};

}  // namespace core
