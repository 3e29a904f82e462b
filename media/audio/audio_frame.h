#pragma once

#include <cstdint>

namespace media {

// The front of an audio frame's payload, in both directions. The encoded sound follows.
struct AudioFrameHeader {
  std::uint32_t reserved;
  std::uint32_t length;  // on receipt the frame's own length counts instead
  std::uint32_t stampLow;
  std::uint32_t stampHigh;
};
static_assert(sizeof(AudioFrameHeader) == 16);

}  // namespace media
