/*
 * Builds and checks the header in front of requests and answers. CheckCmdHeader tests the marker,
 * and the two stricter checks start from it: one adds the total length, the other the command
 * expected in reply.
 */
#include "core/wire/cmd_header.h"

namespace core {
namespace {

constexpr std::uint8_t kMarker[] = {'#', 8};

}  // namespace

CmdHeader PackCmdHeader(const CmdRequest& request) {
  // The fields result and reserved are not named here and so are zero. A body of 100 bytes gives a
  // totalLength of 148.
  CmdHeader header{
      .marker = {kMarker[0], kMarker[1]},
      .sequence = request.sequence,
      .type = request.command.type,
      .code = request.command.code,
      .totalLength = static_cast<std::uint32_t>(sizeof(CmdHeader) + request.body.size()),
  };
  header.session.assign(request.session, sizeof header.session);
  return header;
}

Buffer PackCmdPacket(const CmdRequest& request) {
  return Concat(PackCmdHeader(request), request.body);
}

std::optional<CmdHeader> CheckCmdHeader(Bytes received) {
  const auto header = ReadRecord<CmdHeader>(received);
  return header && std::ranges::equal(header->marker, kMarker) ? header : std::nullopt;
}

std::optional<CmdHeader> CheckCmdPacket(Bytes datagram) {
  const auto header = CheckCmdHeader(datagram);
  return header && header->totalLength == datagram.size() ? header : std::nullopt;
}

std::optional<CmdHeader> CheckCmdReply(Bytes received, Command request) {
  const auto header = CheckCmdHeader(received);
  // A request with code 5 is answered by code 6 of the same type.
  return header && header->command() == request.Reply() ? header : std::nullopt;
}

}  // namespace core
