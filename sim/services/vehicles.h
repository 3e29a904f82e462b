#pragma once

#include <map>
#include <string>

#include "sim/platform.h"

namespace sim {

inline constexpr Route kVehicleStatus{2, 13};
inline constexpr std::size_t kStatusRecordSize = 104;

// Makes the directory server answer status polls with the record of each device asked for, cut or
// zero-padded to its size, and then `rest`. A device that is not listed gets a record of zeros.
void ServeVehicleStatus(Platform& platform, std::map<std::string, Bytes> records, Bytes rest = {});

}  // namespace sim
