#include "sim/net/socket.h"

#include "system_sockets.h"

namespace sim {
namespace {

constexpr int kWaitMs = 15;
constexpr int kDatagramQueueSize = 1 << 20;
constexpr int kShutDownSending = 1;

template <class Value>
void SetOption(std::intptr_t socket, int level, int option, Value value) {
  setsockopt(socket, level, option, reinterpret_cast<const char*>(&value), sizeof value);
}

sockaddr_in ToAddress(const Peer& peer) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = peer.address;
  address.sin_port = peer.port;
  return address;
}

std::optional<std::size_t> ToCount(long result) {
  if (result > 0) return result;
  if (result < 0 && WouldBlock()) return 0;
  return std::nullopt;
}

}  // namespace

Socket::Socket(std::intptr_t native) : native_(native) {
  if (*this) SetNonBlocking(native_);
}

Socket& Socket::operator=(Socket&& other) noexcept {
  Socket taken(std::move(other));
  std::swap(native_, taken.native_);
  return *this;
}

Socket::~Socket() {
  if (*this) CloseNative(native_);
}

Socket Socket::Bind(int type, const std::string& address, std::uint16_t port) {
  StartSockets();
  Socket bound(static_cast<std::intptr_t>(socket(AF_INET, type, 0)));
  if (type == SOCK_STREAM) {
    SetOption(bound.native_, SOL_SOCKET, SO_REUSEADDR, int{kReuseListeningPort});
  }
  const sockaddr_in local = ToAddress({inet_addr(address.c_str()), htons(port)});
  if (bind(bound.native_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) return {};
  return bound;
}

Socket Socket::Listen(const std::string& address, std::uint16_t port) {
  Socket bound = Bind(SOCK_STREAM, address, port);
  if (!bound || listen(bound.native_, SOMAXCONN) != 0) return {};
  return bound;
}

Socket Socket::BindUdp(const std::string& address, std::uint16_t port) {
  Socket bound = Bind(SOCK_DGRAM, address, port);
  if (bound) SetOption(bound.native_, SOL_SOCKET, SO_RCVBUF, kDatagramQueueSize);
  return bound;
}

std::uint16_t Socket::Port() const {
  sockaddr_in local{};
  socklen_t size = sizeof local;
  getsockname(native_, reinterpret_cast<sockaddr*>(&local), &size);
  return ntohs(local.sin_port);
}

void Socket::WaitToRead() const { WaitNative(native_, false, kWaitMs); }

void Socket::WaitToWrite() const { WaitNative(native_, true, kWaitMs); }

Socket Socket::Accept() const {
  Socket accepted(static_cast<std::intptr_t>(accept(native_, nullptr, nullptr)));
  // A script that sends in pieces means the client to get pieces.
  if (accepted) SetOption(accepted.native_, IPPROTO_TCP, TCP_NODELAY, 1);
  return accepted;
}

std::optional<std::size_t> Socket::Send(std::span<const std::uint8_t> bytes) const {
  return ToCount(
      send(native_, reinterpret_cast<const char*>(bytes.data()), bytes.size(), kSendFlags));
}

std::optional<std::size_t> Socket::Receive(std::span<std::uint8_t> buffer) const {
  return ToCount(recv(native_, reinterpret_cast<char*>(buffer.data()), buffer.size(), 0));
}

void Socket::EndSending() const { shutdown(native_, kShutDownSending); }

void Socket::ResetOnClose() const { SetOption(native_, SOL_SOCKET, SO_LINGER, linger{1, 0}); }

void Socket::SendTo(const Peer& peer, const Bytes& datagram) const {
  const sockaddr_in to = ToAddress(peer);
  sendto(native_, reinterpret_cast<const char*>(datagram.data()), datagram.size(), 0,
         reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

std::optional<Bytes> Socket::ReceiveFrom(Peer& peer) const {
  char buffer[2048];
  sockaddr_in from{};
  socklen_t size = sizeof from;
  const long count =
      recvfrom(native_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
  if (count < 0) return std::nullopt;
  peer = {from.sin_addr.s_addr, from.sin_port};
  return Bytes(buffer, buffer + count);
}

}  // namespace sim
