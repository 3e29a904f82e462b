#pragma once

#include <cstdint>

#include "panel/config/fixed_text.h"

namespace panel {

inline constexpr int kMaxSignalLevel = 5;

enum SimOperator : std::uint8_t {
  OPERATOR_UNICOM = 0,
  OPERATOR_MOBILE = 1,
  OPERATOR_TELECOM = 2,
};

#pragma pack(push, 1)
// The modem's state. Only `enabled` is the user's; the rest goes back as the device sent it.
struct Cfg3gStatus {
  std::uint8_t enabled;
  std::uint8_t connected;  // non-zero: connected
  FixedText<16> wanIp;
  std::uint8_t signal;  // 0..kMaxSignalLevel
  std::uint8_t hasModuleName;
  FixedText<16> moduleName;
  std::uint8_t hasSim;
  std::uint8_t simOperator;  // SimOperator
};
#pragma pack(pop)
static_assert(sizeof(Cfg3gStatus) == 38);

}  // namespace panel
