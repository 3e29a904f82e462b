#pragma once

#include <cstdint>

#include "sim/platform.h"

namespace sim {

inline constexpr Route kLiveAudioStream{3, 3, 2};
inline constexpr Route kTalkbackStream{3, 3, 3};
inline constexpr Route kBroadcastStream{3, 3, 4};

Bytes AudioFrameBytes(std::uint64_t stamp, const Bytes& sound);

// Every device has a microphone that hears `g726` (40 kbit/s) over and over, and says back what it
// is told. A broadcast is accepted and heard by nobody.
void ServeAudio(Platform& platform, const Bytes& g726);

}  // namespace sim
