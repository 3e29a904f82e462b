#pragma once

#include <cstdint>

namespace decoder {

// The plug-in's frame type for a frame tag of the media client.
std::uint32_t GetFrmType(std::uint32_t frameTag);

}  // namespace decoder
