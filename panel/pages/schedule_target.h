#pragma once

#include <cstdint>

#include "panel/pages/schedule_records.h"

namespace panel {

// A page whose weekly schedule the schedule dialog writes: the record page (its channel shown)
// or the alarm page (its input shown).
class ScheduleTarget {
 public:
  virtual void SetSchedule(std::uint8_t flag, int day, int bucket, CfgTimeOfDay start,
                           CfgTimeOfDay stop) = 0;

 protected:
  ~ScheduleTarget() = default;
};

}  // namespace panel
