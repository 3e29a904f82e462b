#include "core/channel/flow_meter.h"

namespace core {

void FlowMeter::Add(std::size_t bytes) {
  const std::lock_guard lock(lock_);
  bytes_ += bytes;
}

void FlowMeter::CalcFlowRate() {
  const std::lock_guard lock(lock_);
  const std::uint32_t now = os::TickCount();
  const std::uint32_t wholeSeconds = (now - windowStart_) / 1000;
  if (wholeSeconds == 0) return;
  rate_ = static_cast<std::uint32_t>(bytes_ / wholeSeconds / 1024);
  bytes_ = 0;
  windowStart_ = now;
}

void FlowMeter::ResetFlowRate() {
  const std::lock_guard lock(lock_);
  rate_ = 0;
  bytes_ = 0;
  windowStart_ = os::TickCount();
}

std::uint32_t FlowMeter::GetFlowRate() const {
  const std::lock_guard lock(lock_);
  return rate_;
}

}  // namespace core
