#pragma once

#include <cstdint>
#include <optional>

#include "core/net/timed_io.h"
#include "core/wire/cmd_header.h"

// One request and its answer. Every failure of the transport, and every answer that is not the
// request's or not whole, gives nothing. They block the caller; `stop` may be null.
namespace core {

inline constexpr std::uint32_t kConnectMs = 10000;

struct CmdReply {
  std::uint8_t result;
  Buffer body;
};

// On an open connection, which stays open.
std::optional<CmdReply> TcpTransact(const os::Socket& socket, const CmdRequest& request,
                                    const os::Event* stop);
// On a connection of its own.
std::optional<CmdReply> TcpTransactHost(const HostPort& server, const CmdRequest& request,
                                        const os::Event* stop);

// The exchange that opens a stream. Its answer has a fixed size, whatever its header claims, and
// the frames behind it stay in the socket.
std::optional<CmdReply> TcpHandshake(const os::Socket& socket, const CmdRequest& request,
                                     std::size_t replyBodySize, std::uint32_t receiveMs,
                                     const os::Event* stop);

// One datagram each way.
std::optional<CmdReply> UdpTransact(const os::Socket& socket, os::Endpoint server,
                                    const CmdRequest& request, const os::Event* stop);
// On a socket of its own.
std::optional<CmdReply> UdpTransactNew(const HostPort& server, const CmdRequest& request,
                                       const os::Event* stop);

// The answer to `request` in a datagram, when that is as long as it claims.
std::optional<CmdReply> ParseReplyDatagram(Bytes datagram, Command request);

}  // namespace core
