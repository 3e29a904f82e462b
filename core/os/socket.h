#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/bytes.h"
#include "core/os/event.h"
#include "core/os/handle.h"

struct sockaddr_in;

// Non-blocking IPv4 sockets. Only NetWaitSocket and NetResolveHost ever wait; the calls with
// time-outs are in core/net/timed_io.h.
namespace os {

// Shuts both directions down and closes; bytes already sent still go out.
void NetCloseSocket(NativeHandle native);
using Socket = Owned<NetCloseSocket>;

using Ipv4Address = std::uint32_t;  // in network order

struct Endpoint {
  Ipv4Address address = 0;
  std::uint16_t port = 0;  // not in network order
};

// An endpoint in the system's own form, for a library that takes that.
class SocketAddress {
 public:
  explicit SocketAddress(Endpoint endpoint);
  const sockaddr_in* Native() const { return reinterpret_cast<const sockaddr_in*>(storage_); }

 private:
  alignas(std::uint32_t) unsigned char storage_[16];
};

enum class Readiness { kRead, kWrite };

struct Transfer {
  enum Status { kDone, kWouldBlock, kFailed };
  Status status = kFailed;
  std::size_t size = 0;
};

void NetStartup();
void NetCleanup();

// The first address of a name or dotted address. 0.0.0.0 counts as none.
std::optional<Ipv4Address> NetResolveHost(const std::string& host);

// A refused datagram does not disturb later receives on this socket.
Socket NetCreateUdpSocket();

// A TCP socket with its connect under way, or none when that failed at once. The socket becomes
// writable when the attempt is over, and NetIsConnected then tells how it went.
Socket NetBeginConnect(Endpoint to);
bool NetIsConnected(const Socket& socket);

void NetSetSendBuf(const Socket& socket, int bytes);
void NetSetRecvBuf(const Socket& socket, int bytes);

// Sleeps for at most so many real milliseconds, or until `wake` (which may be null) is set.
// True when the socket is ready or has failed. Only one thread at a time may wait on a socket
// with an event.
bool NetWaitSocket(const Socket& socket, Readiness readiness, std::uint32_t realMs,
                   const Event* wake);

Transfer NetSend(const Socket& socket, core::Bytes bytes);
// A connection that the peer has closed counts as failed.
Transfer NetRecv(const Socket& socket, core::MutableBytes buffer);

Transfer NetSendDatagram(const Socket& socket, core::Bytes bytes, Endpoint to);
// A datagram longer than the buffer is cut.
Transfer NetRecvFrom(const Socket& socket, core::MutableBytes buffer, Endpoint& from);

}  // namespace os
