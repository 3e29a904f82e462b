#pragma once

namespace platform {

inline constexpr int kMaxReconnectCount = 10;

// How often a command is sent and a transfer is attempted, from 1 to kMaxReconnectCount. The host
// may change it at any time, so work reads it once, when it starts.
int ReconnectCount();

}  // namespace platform
