#include "support/pellar/udp_endpoint.h"

#include "core/os/socket.h"

namespace pellar {

using asio::ip::udp;

UdpEndpoint::UdpEndpoint(Workers& workers, std::function<void()> onFreed)
    : Connection(workers, std::move(onFreed)), socket_(workers.Loop()) {
  os::Socket created = os::NetCreateUdpSocket();
  socket_.assign(udp::v4(), static_cast<asio::detail::socket_type>(created.Native()));
  created.Release();
  socket_.non_blocking(true);
  // Two endpoints must never be given the same port.
  socket_.set_option(udp::socket::reuse_address(false));
  socket_.bind({udp::v4(), 0});
}

bool UdpEndpoint::Send(core::Bytes bytes, const sockaddr_in& to) {
  const udp::endpoint target(asio::ip::address_v4(ntohl(to.sin_addr.s_addr)), ntohs(to.sin_port));
  const Lock lock = TakeLock();
  if (IsClosed()) return false;
  asked_.insert(target.address());
  AwaitInput();
  return Enqueue(bytes, target);
}

// A peek in place of a wait, for which Asio would start a thread on Windows.
void UdpEndpoint::BeginWait() {
  socket_.async_receive(asio::buffer(peeked_), udp::socket::message_peek, InputHandler());
}

std::optional<std::size_t> UdpEndpoint::Receive(Lock& lock, core::MutableBytes buffer) {
  asio::error_code error;
  udp::endpoint from;
  const std::size_t size =
      socket_.receive_from(asio::buffer(buffer.data(), buffer.size()), from, 0, error);
  if (!error && asked_.contains(from.address())) ReportReceived(lock, buffer.first(size));
  if (!error) return size;

  // These concern one datagram. Any other error might repeat at once, so the next send tries again.
  if (error == asio::error::would_block || error == asio::error::connection_refused ||
      error == asio::error::connection_reset || error == asio::error::network_reset) {
    return 0;
  }
  return std::nullopt;
}

void UdpEndpoint::BeginSend(core::Bytes bytes, const udp::endpoint& to) {
  socket_.async_send_to(asio::buffer(bytes.data(), bytes.size()), to, SendHandler());
}

void UdpEndpoint::WindDown() {
  if (!IsSending()) Release();
}

void UdpEndpoint::CloseSocket() {
  asio::error_code ignored;
  socket_.close(ignored);
}

}  // namespace pellar
