#pragma once

#include <asio/ip/tcp.hpp>

#include "support/pellar/connection.h"

namespace pellar {

// Owns a TCP socket that its user has connected. Any thread may call it.
class TcpConnection final : public Connection {
 public:
  TcpConnection(Workers& workers, std::function<void()> onFreed)
      : Connection(workers, std::move(onFreed)), socket_(workers.Loop()) {}

  // On failure the socket stays the caller's.
  bool Bind(ClientValue socket);
  bool Send(core::Bytes bytes);

 private:
  void BeginWait() override;
  std::optional<std::size_t> Receive(Lock& lock, core::MutableBytes buffer) override;
  void BeginSend(core::Bytes bytes, const asio::ip::udp::endpoint& to) override;
  void WindDown() override;
  void CloseSocket() override;

  asio::ip::tcp::socket socket_;
  bool connected_ = false;
};

}  // namespace pellar
