#include "platform/commands/reply.h"

#include <algorithm>

#include "core/wire/cmd_header.h"

namespace platform {
namespace {

// Any of these settles the command with its sequence number, even one that is not that command's
// own answer.
constexpr std::uint16_t kLoginReplies[] = {10};
constexpr std::uint16_t kDeviceReplies[] = {4,  6,  8,  10, 12, 16, 18, 20, 22, 24, 26, 28,
                                            30, 35, 39, 41, 43, 45, 47, 49, 51, 53, 55, 57};
constexpr std::uint16_t kUserReplies[] = {2, 8, 20, 24, 28, 30, 35, 37, 39, 41, 43};

std::span<const std::uint16_t> AcceptedReplies(core::CmdType type) {
  switch (type) {
    case core::CmdType::kLogin: return kLoginReplies;
    case core::CmdType::kDevice: return kDeviceReplies;
    case core::CmdType::kUser: return kUserReplies;
    default: return {};
  }
}

}  // namespace

std::optional<CommandReply> ParseCommandReply(core::Bytes datagram) {
  const auto header = core::CheckCmdPacket(datagram);
  if (!header || std::ranges::count(AcceptedReplies(header->type), header->code) == 0) {
    return std::nullopt;
  }
  return CommandReply{header->sequence, header->result, datagram.subspan(sizeof(core::CmdHeader))};
}

}  // namespace platform
