#include "support/pellar/tcp_connection.h"

namespace pellar {

using asio::ip::tcp;

bool TcpConnection::Bind(ClientValue socket) {
  const Lock lock = TakeLock();
  if (IsClosed()) return false;
  asio::error_code error;
  socket_.assign(tcp::v4(), static_cast<asio::detail::socket_type>(socket), error);
  if (error) return false;
  socket_.non_blocking(true, error);
  connected_ = true;
  AwaitInput();
  return true;
}

bool TcpConnection::Send(core::Bytes bytes) {
  const Lock lock = TakeLock();
  return connected_ && Enqueue(bytes);
}

void TcpConnection::BeginWait() { socket_.async_wait(tcp::socket::wait_read, InputHandler()); }

std::optional<std::size_t> TcpConnection::Receive(Lock& lock, core::MutableBytes buffer) {
  asio::error_code error;
  const std::size_t size = socket_.read_some(asio::buffer(buffer.data(), buffer.size()), error);
  if (!error) ReportReceived(lock, buffer.first(size));
  if (!error) return size;
  if (error == asio::error::would_block) return 0;

  connected_ = false;
  if (IsClosed()) {
    WindDown();
  } else {
    ReportDisconnected(lock);
  }
  return std::nullopt;
}

void TcpConnection::BeginSend(core::Bytes bytes, const asio::ip::udp::endpoint& /*to*/) {
  socket_.async_send(asio::buffer(bytes.data(), bytes.size()), SendHandler());
}

// Closing a socket that still receives resets the connection, and the peer may then never see the
// last bytes sent. So we only end our own direction, and read on until the peer has ended its own.
void TcpConnection::WindDown() {
  if (IsSending()) return;
  asio::error_code error;
  if (connected_) socket_.shutdown(tcp::socket::shutdown_send, error);
  if (!connected_ || error) Release();
}

void TcpConnection::CloseSocket() {
  asio::error_code ignored;
  socket_.close(ignored);
}

}  // namespace pellar
