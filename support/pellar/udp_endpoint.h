#pragma once

#include <asio/ip/udp.hpp>
#include <set>

#include "support/pellar/connection.h"

namespace pellar {

// Owns a UDP socket, and knows the addresses that may answer. Any thread may call it.
class UdpEndpoint final : public Connection {
 public:
  // Throws when the system has no socket or port to spare.
  UdpEndpoint(Workers& workers, std::function<void()> onFreed);

  bool Send(core::Bytes bytes, const sockaddr_in& to);

 private:
  void BeginWait() override;
  std::optional<std::size_t> Receive(Lock& lock, core::MutableBytes buffer) override;
  void BeginSend(core::Bytes bytes, const asio::ip::udp::endpoint& to) override;
  void WindDown() override;
  void CloseSocket() override;

  asio::ip::udp::socket socket_;
  std::set<asio::ip::address> asked_;
  // Holds any datagram: a peek that Windows cuts short at once is completed twice.
  std::uint8_t peeked_[PELLAR_MAX_DELIVERY];
};

}  // namespace pellar
