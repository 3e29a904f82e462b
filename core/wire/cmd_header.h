#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/bytes.h"
#include "core/base/fixed_text.h"

namespace core {

// No datagram of the platform is longer.
inline constexpr std::size_t kMaxDatagram = 1460;

// The request families.
enum class CmdType : std::uint8_t {
  kLogin = 1,
  kDevice = 2,
  kServer = 3,
  kQuery = 4,
  kUser = 6,
};

struct Command {
  CmdType type;
  std::uint16_t code;

  // The command of the answer: the next code, where there is one.
  constexpr Command Reply() const {
    return {type, static_cast<std::uint16_t>(code == UINT16_MAX ? code : code + 1)};
  }
  constexpr bool operator==(const Command&) const = default;
};

// The front of every request to the platform's servers, and of every answer.
struct CmdHeader {
  std::uint8_t marker[2];
  std::uint16_t sequence;
  std::uint8_t result;  // 0 is success
  CmdType type;
  std::uint16_t code;
  std::uint32_t totalLength;  // header and body
  FixedText<32> session;      // may fill the field
  std::uint32_t reserved;

  Command command() const { return {type, code}; }
};
static_assert(sizeof(CmdHeader) == 48);

struct CmdRequest {
  Command command;
  std::string session;
  Bytes body;
  std::uint16_t sequence = 0;
};

CmdHeader PackCmdHeader(const CmdRequest& request);
// The header, then the body.
Buffer PackCmdPacket(const CmdRequest& request);

// Each gives the header at the front of received bytes when it passes, and nothing otherwise.
// The markers are right:
std::optional<CmdHeader> CheckCmdHeader(Bytes received);
// ... and its total length is that of the datagram:
std::optional<CmdHeader> CheckCmdPacket(Bytes datagram);
// ... or, whatever its length, it answers `request`:
std::optional<CmdHeader> CheckCmdReply(Bytes received, Command request);

}  // namespace core
