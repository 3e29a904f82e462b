#pragma once

#include "sim/platform.h"

namespace sim {

inline constexpr Route kConfigDownload = DataStream(4);

// Makes the data server send this configuration for every device, in pieces of 4096 bytes whose
// word is their offset. For the setting of a configuration see ServeDeviceTasks.
void ServeDeviceConfig(Platform& platform, const Bytes& config);

}  // namespace sim
