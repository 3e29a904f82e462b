#include "core/os/clock.h"

#include <ctime>

namespace os {

std::uint32_t TickCount() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

std::uint32_t RealWait(std::uint32_t ticks) { return ticks; }

}  // namespace os
