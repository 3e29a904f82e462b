#pragma once

#include "sim/platform.h"

namespace sim {

// Makes the directory server answer each of the thirty commands with success. Those that read
// something get Noise of the size that they expect.
void ServeCommands(Platform& platform);

}  // namespace sim
