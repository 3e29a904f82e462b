#pragma once

#include <memory>
#include <stdexcept>

#include "bsd_sockets.h"
#include "core/net/timed_io.h"
#include "sim/net/connection.h"
#include "tests/harness/waiting.h"

namespace test {

// Both ends of a TCP connection. The server's reads only when the test does.
struct SocketPair {
  explicit SocketPair(const sim::Socket& listener) {
    client = core::NetConnectHost({"127.0.0.1", listener.Port()}, 60000, nullptr);
    sim::Socket accepted;
    if (!client || !Eventually([&] { return bool(accepted = listener.Accept()); })) {
      throw std::runtime_error("no connection");
    }
    server = std::make_unique<sim::Connection>(std::move(accepted), false);
  }

  os::Socket client;
  std::unique_ptr<sim::Connection> server;
};

inline sockaddr_in LoopbackAddress(std::uint16_t port) {
  sockaddr_in address{AF_INET, htons(port)};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// The next datagram; empty when none comes.
inline sim::Bytes AwaitDatagram(const sim::Socket& socket, sim::Peer& sender) {
  std::optional<sim::Bytes> datagram;
  Eventually([&] { return (datagram = socket.ReceiveFrom(sender)).has_value(); });
  return datagram.value_or(sim::Bytes());
}

}  // namespace test
