#pragma once

#include <cstdint>

namespace panel {

#pragma pack(push, 1)
// The device's clock. The general page reads it; its two time buttons write one at once.
struct CfgTime {
  std::uint16_t year;  // four digits
  std::uint8_t month;  // 1..12
  std::uint8_t day;    // 1..31
  std::uint8_t hour;
  std::uint8_t minute;
  std::uint8_t second;
};
#pragma pack(pop)
static_assert(sizeof(CfgTime) == 7);

// The device's menu language, byte 227 of the device information.
enum TerminalLanguage : std::uint8_t {
  LANGUAGE_ENGLISH = 1,
  LANGUAGE_CHINESE = 2,
};

}  // namespace panel
