#pragma once

#include <vector>

#include "sim/platform.h"

namespace sim {

inline constexpr Route kTrackQuery{4, 1};
inline constexpr Route kAlarmQuery{4, 3};
inline constexpr Route kTransPortQuery{4, 11};

// Each makes the directory server answer every such query with all these records. Alarms, of 732
// bytes each, and track points come behind a count record, which here is their number.
void ServeAlarmQuery(Platform& platform, const std::vector<Bytes>& alarms);
void ServeTrackQuery(Platform& platform, const std::vector<Bytes>& points);
void ServeTransPortQuery(Platform& platform, const std::vector<Bytes>& records);

}  // namespace sim
