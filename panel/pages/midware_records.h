#pragma once

#include <cstdint>

#include "panel/config/fixed_text.h"

namespace panel {

inline constexpr int kMidwareCenters = 7;

#pragma pack(push, 1)
// The device's link to one data centre.
struct CfgMidwareCenter {
  std::uint8_t enabled;
  std::uint8_t transport;  // 0 TCP, 1 UDP
  std::uint16_t port;
  FixedText<20> address;  // dotted IPv4 text
  FixedText<76> text;
  std::uint16_t secondPort;
  std::uint8_t upload;  // the device uploads its data here
};

// All the centres travel together, centre 1 first.
struct CfgMidware {
  CfgMidwareCenter centers[kMidwareCenters];
};
#pragma pack(pop)
static_assert(sizeof(CfgMidwareCenter) == 103);
static_assert(sizeof(CfgMidware) == 721);

}  // namespace panel
