#pragma once

#include <cstdint>

#include "panel/config/fixed_text.h"

namespace panel {

#pragma pack(push, 1)
// The device's RS232 port.
struct CfgComPort {
  std::uint32_t baudRate;  // bit/s
  std::uint8_t dataBits;   // 5 to 8
  std::uint8_t stopBits;   // 1 or 2
  std::uint8_t parity;     // 0 none, 1 odd, 2 even, 3 mark, 4 space
};

// The PTZ camera of one video channel, on the RS485 line.
struct CfgPtz {
  std::uint8_t channel;  // 0-based
  FixedText<32> protocol;
  std::uint32_t baudRate;    // bit/s
  std::uint8_t dataBits;     // 5 to 8
  std::uint8_t stopBits;     // 1 or 2
  std::uint8_t parity;       // 0 none, 1 odd, 2 even
  std::uint8_t address;      // of the camera on the line
  std::uint8_t reserved[4];  // sent back as read
};
#pragma pack(pop)
static_assert(sizeof(CfgComPort) == 7);
static_assert(sizeof(CfgPtz) == 45);

}  // namespace panel
