#pragma once

#include <cstdint>

#include "panel/config/fixed_text.h"

namespace panel {

#pragma pack(push, 1)
// The device's identity and equipment. The system-information page holds the panel's one copy;
// the general page edits it, and the other pages read their channel and alarm-input counts here.
struct CfgDeviceInfo {
  FixedText<56> name;
  FixedText<16> serial;
  FixedText<32> hardwareVersion;
  FixedText<41> softwareVersion;
  std::uint8_t videoInputs;  // the panel's channel count
  std::uint8_t videoOutputs;
  std::uint8_t audioInputs;
  std::uint8_t audioOutputs;
  std::uint8_t alarmInputs;
  std::uint8_t alarmOutputs;
  std::uint8_t reserved[76];   // sent back as read
  std::uint8_t language;       // 2 Chinese, 1 English
  std::uint8_t videoStandard;  // 0 PAL, 1 NTSC
  std::uint8_t sdCards;
  std::uint8_t hardDisks;
};
#pragma pack(pop)
static_assert(sizeof(CfgDeviceInfo) == 231);

}  // namespace panel
