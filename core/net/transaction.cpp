#include "core/net/transaction.h"

#include <algorithm>
#include <array>

namespace core {
namespace {

constexpr int kSocketBufferSize = 512000;
constexpr std::uint32_t kTcpTransferMs = 30000;
constexpr std::uint32_t kHandshakeSendMs = 10000;
constexpr std::uint32_t kUdpSendMs = 100;
constexpr std::uint32_t kUdpReceiveMs = 10000;
constexpr std::size_t kBodyPieceSize = 64 * 1024;

void SetSocketBuffers(const os::Socket& socket) {
  os::NetSetRecvBuf(socket, kSocketBufferSize);
  os::NetSetSendBuf(socket, kSocketBufferSize);
}

std::optional<CmdHeader> ReceiveHeader(const os::Socket& socket, Command request,
                                       const Deadline& deadline, const os::Event* stop) {
  std::array<std::uint8_t, sizeof(CmdHeader)> bytes;
  if (!NetRecvAll(socket, bytes, deadline, stop)) return std::nullopt;
  return CheckCmdReply(bytes, request);
}

// The size is only the server's claim, so memory is taken as the bytes arrive.
bool ReceiveBody(const os::Socket& socket, std::size_t size, Buffer& body, const os::Event* stop) {
  Buffer room(std::min(size, kBodyPieceSize));
  while (body.size() < size) {
    const MutableBytes wanted = MutableBytes(room).first(std::min(room.size(), size - body.size()));
    const auto piece = NetRecvTimeout(socket, wanted, Deadline(kTcpTransferMs), stop);
    if (!piece || piece->empty()) return false;
    Append(body, *piece);
  }
  return true;
}

}  // namespace

std::optional<CmdReply> TcpTransact(const os::Socket& socket, const CmdRequest& request,
                                    const os::Event* stop) {
  SetSocketBuffers(socket);
  if (!NetSendAll(socket, PackCmdPacket(request), kTcpTransferMs, stop)) return std::nullopt;
  const auto header = ReceiveHeader(socket, request.command, Deadline(kTcpTransferMs), stop);
  if (!header || header->totalLength < sizeof(CmdHeader)) return std::nullopt;

  CmdReply reply{header->result};
  const std::size_t bodySize = header->totalLength - sizeof(CmdHeader);
  if (!ReceiveBody(socket, bodySize, reply.body, stop)) return std::nullopt;
  return reply;
}

std::optional<CmdReply> TcpTransactHost(const HostPort& server, const CmdRequest& request,
                                        const os::Event* stop) {
  const os::Socket socket = NetConnectHost(server, kConnectMs, stop);
  return socket ? TcpTransact(socket, request, stop) : std::nullopt;
}

std::optional<CmdReply> TcpHandshake(const os::Socket& socket, const CmdRequest& request,
                                     std::size_t replyBodySize, std::uint32_t receiveMs,
                                     const os::Event* stop) {
  if (!NetSendAll(socket, PackCmdPacket(request), kHandshakeSendMs, stop)) return std::nullopt;
  const Deadline deadline(receiveMs);
  const auto header = ReceiveHeader(socket, request.command, deadline, stop);
  if (!header) return std::nullopt;

  CmdReply reply{header->result, Buffer(replyBodySize)};
  if (!NetRecvAll(socket, reply.body, deadline, stop)) return std::nullopt;
  return reply;
}

std::optional<CmdReply> UdpTransact(const os::Socket& socket, os::Endpoint server,
                                    const CmdRequest& request, const os::Event* stop) {
  SetSocketBuffers(socket);
  if (!NetSendTo(socket, PackCmdPacket(request), server, kUdpSendMs, stop)) return std::nullopt;
  std::array<std::uint8_t, kMaxDatagram> buffer;
  const auto answer =
      NetRecvFromPeer(socket, buffer, server.address, Deadline(kUdpReceiveMs), stop);
  return answer ? ParseReplyDatagram(answer->bytes, request.command) : std::nullopt;
}

std::optional<CmdReply> UdpTransactNew(const HostPort& server, const CmdRequest& request,
                                       const os::Event* stop) {
  const os::Socket socket = os::NetCreateUdpSocket();
  const auto to = NetResolve(server);
  return socket && to ? UdpTransact(socket, *to, request, stop) : std::nullopt;
}

std::optional<CmdReply> ParseReplyDatagram(Bytes datagram, Command request) {
  const auto header = CheckCmdReply(datagram, request);
  if (!header || header->totalLength < sizeof(CmdHeader) || header->totalLength > datagram.size()) {
    return std::nullopt;
  }
  const Bytes body = datagram.first(header->totalLength).subspan(sizeof(CmdHeader));
  return CmdReply{header->result, Buffer(body.begin(), body.end())};
}

}  // namespace core
