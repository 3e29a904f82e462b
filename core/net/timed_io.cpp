#include "core/net/timed_io.h"

namespace core {
namespace {

using os::Readiness;
using os::Transfer;

bool IsSet(const os::Event* stop) { return stop && stop->IsSet(); }

// Tries first and waits only when it must, which halves the system calls on a busy socket.
template <class Attempt>
Transfer Retry(const os::Socket& socket, Readiness readiness, const Deadline& deadline,
               const os::Event* stop, Attempt attempt) {
  Transfer transfer = attempt();
  while (transfer.status == Transfer::kWouldBlock && NetWait(socket, readiness, deadline, stop)) {
    transfer = attempt();
    if (deadline.Expired()) break;
  }
  return transfer;
}

}  // namespace

std::optional<os::Endpoint> NetResolve(const HostPort& server) {
  const auto address = os::NetResolveHost(server.host);
  if (!address) return std::nullopt;
  return os::Endpoint{*address, server.port};
}

bool NetWait(const os::Socket& socket, Readiness readiness, const Deadline& deadline,
             const os::Event* stop) {
  while (!IsSet(stop)) {
    if (os::NetWaitSocket(socket, readiness, os::RealWait(deadline.Remaining()), stop)) return true;
    if (deadline.Expired()) break;
  }
  return false;
}

os::Socket NetConnect(os::Endpoint to, std::uint32_t ms, const os::Event* stop) {
  os::Socket socket = os::NetBeginConnect(to);
  if (!socket || !NetWait(socket, Readiness::kWrite, Deadline(ms), stop)) return {};
  if (!os::NetIsConnected(socket)) return {};
  return socket;
}

os::Socket NetConnectHost(const HostPort& server, std::uint32_t ms, const os::Event* stop) {
  const auto to = IsSet(stop) ? std::nullopt : NetResolve(server);
  return to ? NetConnect(*to, ms, stop) : os::Socket();
}

bool NetSendAll(const os::Socket& socket, Bytes bytes, std::uint32_t ms, const os::Event* stop) {
  while (!bytes.empty()) {
    const Transfer sent = Retry(socket, Readiness::kWrite, Deadline(ms), stop,
                                [&] { return os::NetSend(socket, bytes); });
    if (sent.status != Transfer::kDone) return false;
    bytes = bytes.subspan(sent.size);
  }
  return true;
}

std::optional<Bytes> NetRecvTimeout(const os::Socket& socket, MutableBytes buffer,
                                    const Deadline& deadline, const os::Event* stop) {
  // A peer that never pauses must not keep a stopped thread reading.
  if (IsSet(stop)) return Bytes();
  const Transfer received =
      Retry(socket, Readiness::kRead, deadline, stop, [&] { return os::NetRecv(socket, buffer); });
  if (received.status == Transfer::kFailed) return std::nullopt;
  return buffer.first(received.size);
}

bool NetRecvAll(const os::Socket& socket, MutableBytes buffer, const Deadline& deadline,
                const os::Event* stop) {
  while (!buffer.empty()) {
    const auto piece = NetRecvTimeout(socket, buffer, deadline, stop);
    if (!piece || piece->empty()) return false;
    buffer = buffer.subspan(piece->size());
  }
  return true;
}

bool NetSendTo(const os::Socket& socket, Bytes bytes, os::Endpoint to, std::uint32_t ms,
               const os::Event* stop) {
  const Transfer sent = Retry(socket, Readiness::kWrite, Deadline(ms), stop,
                              [&] { return os::NetSendDatagram(socket, bytes, to); });
  return sent.status == Transfer::kDone && sent.size == bytes.size();
}

std::optional<Datagram> NetRecvFromTimeout(const os::Socket& socket, MutableBytes buffer,
                                           const Deadline& deadline, const os::Event* stop) {
  // Waits first: Windows fails a receive on a socket that has not sent anything yet.
  while (NetWait(socket, Readiness::kRead, deadline, stop)) {
    os::Endpoint sender;
    const Transfer received = os::NetRecvFrom(socket, buffer, sender);
    if (received.status == Transfer::kDone) return Datagram{buffer.first(received.size), sender};
    if (received.status == Transfer::kFailed || deadline.Expired()) break;
  }
  return std::nullopt;
}

std::optional<Datagram> NetRecvFromPeer(const os::Socket& socket, MutableBytes buffer,
                                        os::Ipv4Address peer, const Deadline& deadline,
                                        const os::Event* stop) {
  while (const auto datagram = NetRecvFromTimeout(socket, buffer, deadline, stop)) {
    if (datagram->sender.address == peer) return datagram;
    if (deadline.Expired()) break;
  }
  return std::nullopt;
}

}  // namespace core
