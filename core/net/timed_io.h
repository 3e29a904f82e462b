#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/bytes.h"
#include "core/os/socket.h"
#include "core/sync/deadline.h"

// Socket calls that wait. Each gives up at its time-out, and at once when `stop` is set; a caller
// that cannot be stopped passes null.
namespace core {

struct HostPort {
  std::string host;  // a name or a dotted address
  std::uint16_t port = 0;
};

struct Datagram {
  Bytes bytes;  // in the caller's buffer
  os::Endpoint sender;
};

std::optional<os::Endpoint> NetResolve(const HostPort& server);

// True when the socket is ready or has failed.
bool NetWait(const os::Socket& socket, os::Readiness readiness, const Deadline& deadline,
             const os::Event* stop);

// The connected socket, or none.
os::Socket NetConnect(os::Endpoint to, std::uint32_t ms, const os::Event* stop);
os::Socket NetConnectHost(const HostPort& server, std::uint32_t ms, const os::Event* stop);

// True when all went out. The time-out holds for each pause in the flow, not for the whole.
bool NetSendAll(const os::Socket& socket, Bytes bytes, std::uint32_t ms, const os::Event* stop);

// What has arrived, in the front of the buffer: empty when nothing came in time, and nothing when
// the connection has ended.
std::optional<Bytes> NetRecvTimeout(const os::Socket& socket, MutableBytes buffer,
                                    const Deadline& deadline, const os::Event* stop);
// Fills the buffer, however TCP cuts the bytes, and takes none that follow.
bool NetRecvAll(const os::Socket& socket, MutableBytes buffer, const Deadline& deadline,
                const os::Event* stop);

bool NetSendTo(const os::Socket& socket, Bytes bytes, os::Endpoint to, std::uint32_t ms,
               const os::Event* stop);

// The next datagram from anyone.
std::optional<Datagram> NetRecvFromTimeout(const os::Socket& socket, MutableBytes buffer,
                                           const Deadline& deadline, const os::Event* stop);
// The next datagram from one address, whatever its port. Those of strangers are dropped.
std::optional<Datagram> NetRecvFromPeer(const os::Socket& socket, MutableBytes buffer,
                                        os::Ipv4Address peer, const Deadline& deadline,
                                        const os::Event* stop);

}  // namespace core
