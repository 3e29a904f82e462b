#pragma once

#include <cstdint>
#include <mutex>

#include "core/os/clock.h"

namespace core {

// The rate at which a connection receives, over windows of a second or more. Any thread may use it.
class FlowMeter {
 public:
  void Add(std::size_t bytes);
  // Closes the window when it is long enough; to be called often.
  void CalcFlowRate();
  void ResetFlowRate();
  // In KB/s, over the last closed window.
  std::uint32_t GetFlowRate() const;

 private:
  mutable std::mutex lock_;
  std::uint32_t windowStart_ = os::TickCount();
  std::uint64_t bytes_ = 0;
  std::uint32_t rate_ = 0;
};

}  // namespace core
