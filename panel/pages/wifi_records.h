#pragma once

#include <cstdint>

#include "panel/config/fixed_text.h"

namespace panel {

// The security of an access point, and of the link that joined one.
enum WifiSecurity : std::uint8_t {
  kWifiWep = 1,
  kWifiWpa8021x = 2,
  kWifiWpaPsk = 3,  // any other value: none
};

#pragma pack(push, 1)
// The address settings of the wireless interface.
struct CfgWifiIp {
  FixedText<24> mac;
  FixedText<16> ip;
  FixedText<16> mask;
  FixedText<16> gateway;
  std::uint8_t reserved[16];  // sent back as read
  std::uint8_t dhcp;          // 1 by DHCP, 0 static
  std::uint8_t enabled;
  std::uint8_t defaultGateway;  // the wireless link is the default route
};

// The network that the device joins, and how the link stands.
struct CfgWifiLink {
  FixedText<32> essid;
  FixedText<64> key;
  std::uint8_t linkState;  // 1 connected
  std::uint8_t signal;     // 1 to 5
  std::uint8_t security;   // WifiSecurity
};

// One access point of a scan; a scan's reply is a run of them.
struct CfgWifiAp {
  FixedText<32> essid;
  std::uint8_t security;  // WifiSecurity
  std::uint8_t signal;    // 1 to 5
  std::uint8_t unused[2];
};
#pragma pack(pop)
static_assert(sizeof(CfgWifiIp) == 91);
static_assert(sizeof(CfgWifiLink) == 99);
static_assert(sizeof(CfgWifiAp) == 36);

}  // namespace panel
