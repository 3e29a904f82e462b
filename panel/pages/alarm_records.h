#pragma once

#include <cstdint>

#include "panel/config/fixed_text.h"
#include "panel/pages/schedule_records.h"

namespace panel {

inline constexpr int kMaxAlarmInputs = 4;

#pragma pack(push, 1)
// One alarm input. The masks' bits 0-3 stand for channels (or outputs) 1-4; the other bits are
// the device's and go back as they came.
struct CfgAlarmInput {
  std::uint8_t index;  // 0-based
  std::uint8_t enabled;
  FixedText<32> name;
  CfgDaySchedule days[kDaysPerWeek];  // Sunday first
  std::uint32_t recordMask;
  std::uint8_t reserved1;
  std::uint32_t captureMask;
  std::uint8_t reserved2;
  std::uint32_t outputMask;
  std::uint8_t reserved3;
  std::uint8_t buzzer;
  std::uint8_t reserved4;
  std::uint8_t email;
  std::uint8_t reserved5[4];
  std::uint8_t contactType;  // 0 normally open, 1 normally closed
  std::uint8_t reserved6[2];
};

struct CfgAlarmInputs {
  CfgAlarmInput inputs[kMaxAlarmInputs];
};
#pragma pack(pop)
static_assert(sizeof(CfgAlarmInput) == 234);
static_assert(sizeof(CfgAlarmInputs) == 936);

}  // namespace panel
