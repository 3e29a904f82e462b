#pragma once

#include <cstdint>

#include "panel/config/fixed_text.h"

namespace panel {

// The device's tools offer a static address only; DHCP is shown but cannot be chosen.
inline constexpr std::uint8_t kStaticAddress = 1;

#pragma pack(push, 1)
// The wired network. Addresses are dotted text, as the device keeps them.
struct CfgNetwork {
  FixedText<24> mac;
  FixedText<16> ip;
  FixedText<16> mask;
  FixedText<16> gateway;
  std::uint8_t reserved1[16];
  std::uint8_t addressMode;  // kStaticAddress is all the panel sends
  std::uint8_t reserved2[93];
  FixedText<16> dns1;
  FixedText<16> dns2;
  std::uint8_t reserved3[4];
  std::uint16_t httpPort;
};

struct CfgNtp {
  std::uint8_t enabled;
  std::uint8_t reserved[2];
  FixedText<81> server;
};

// The device's mail to report alarms. The page never shows it, yet sends it back with every Set.
struct CfgEmail {
  std::uint32_t enabled;
  FixedText<64> smtpServer;
  std::uint32_t smtpPort;
  FixedText<64> user;
  FixedText<32> password;
  FixedText<32> sender;
  FixedText<64> title;
  FixedText<64> receiver1;
  FixedText<64> receiver2;
  FixedText<64> receiver3;
};
#pragma pack(pop)
static_assert(sizeof(CfgNetwork) == 220);
static_assert(sizeof(CfgNtp) == 84);
static_assert(sizeof(CfgEmail) == 456);

}  // namespace panel
