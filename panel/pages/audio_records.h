#pragma once

#include <cstdint>

namespace panel {

#pragma pack(push, 1)
struct CfgAudioEncode {
  std::uint8_t enabled;
  std::uint8_t reserved1[6];  // sent back as read
  std::uint8_t encoder;       // index of the encoder list
  std::uint8_t reserved2;
};
#pragma pack(pop)
static_assert(sizeof(CfgAudioEncode) == 9);

}  // namespace panel
