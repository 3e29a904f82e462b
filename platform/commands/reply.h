#pragma once

#include <cstdint>
#include <optional>

#include "core/base/bytes.h"

namespace platform {

struct CommandReply {
  std::uint16_t sequence;
  std::uint8_t result;
  core::Bytes body;  // in the datagram
};

// Nothing when the datagram is malformed, or is not of a kind that answers a command.
std::optional<CommandReply> ParseCommandReply(core::Bytes datagram);

}  // namespace platform
