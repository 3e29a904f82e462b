#pragma once

#include <cstdint>

namespace panel {

enum EnergyMode : std::uint8_t {
  ENERGY_NORMAL = 0,
  ENERGY_LOW_POWER = 1,
};

#pragma pack(push, 1)
// The power mode, and what the device switches when it powers on (each 0 or 1).
struct CfgEnergy {
  std::uint8_t mode;  // EnergyMode; a device may report others, which are kept
  std::uint8_t dial3g;
  std::uint8_t networkOff;
  std::uint8_t wifiOn;
};
#pragma pack(pop)
static_assert(sizeof(CfgEnergy) == 4);

}  // namespace panel
