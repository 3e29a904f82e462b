// The socket calls that read the same on every system; the rest is in the system's own folder.
#include "core/os/socket.h"

#include <new>

#include "bsd_sockets.h"

namespace os {
namespace {

// The address is already in network order and only the port is converted: 8000 (0x1F40) becomes
// the bytes 1F 40.
sockaddr_in ToSocketAddress(Endpoint endpoint) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = endpoint.address;
  address.sin_port = htons(endpoint.port);
  return address;
}

void SetOption(const Socket& socket, int option, int value) {
  setsockopt(socket.Native(), SOL_SOCKET, option, reinterpret_cast<const char*>(&value),
             sizeof value);
}

// Must follow the socket call directly, as it reads the last error, which a call in between could
// replace. A count of 0 is done too, and a send may be done with fewer bytes than given.
Transfer ToTransfer(long result) {
  if (result >= 0) return {Transfer::kDone, static_cast<std::size_t>(result)};
  return {LastCallWouldBlock() ? Transfer::kWouldBlock : Transfer::kFailed};
}

const char* Chars(core::Bytes bytes) { return reinterpret_cast<const char*>(bytes.data()); }
char* Chars(core::MutableBytes bytes) { return reinterpret_cast<char*>(bytes.data()); }

Ipv4Address LookUpName(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return 0;
  // Success means at least one entry; its address is copied before the list is freed.
  const Ipv4Address address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
  freeaddrinfo(found);
  return address;
}

}  // namespace

SocketAddress::SocketAddress(Endpoint endpoint) {
  // The header only declares sockaddr_in, so its size is checked against the storage here, where
  // the type is complete.
  static_assert(sizeof storage_ == sizeof(sockaddr_in));
  new (storage_) sockaddr_in(ToSocketAddress(endpoint));
}

std::optional<Ipv4Address> NetResolveHost(const std::string& host) {
  // Windows would answer an empty name with this machine's own address.
  if (host.empty()) return std::nullopt;
  Ipv4Address address = 0;
  if (inet_pton(AF_INET, host.c_str(), &address) != 1) address = LookUpName(host);
  if (address == 0) return std::nullopt;
  return address;
}

Socket NetBeginConnect(Endpoint to) {
  Socket socket(OpenNonBlocking(SOCK_STREAM));
  if (!socket) return {};
  const sockaddr_in address = ToSocketAddress(to);
  const int result =
      connect(socket.Native(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  // A non-blocking connect normally reports would-block, which means that the attempt is under
  // way; another error ends it here.
  if (result != 0 && !LastCallWouldBlock()) return {};
  return socket;
}

bool NetIsConnected(const Socket& socket) {
  // SO_ERROR is 0 during the attempt too, so ask only once the socket is writable. Starting at -1
  // makes a failed query count as not connected.
  int error = -1;
  socklen_t size = sizeof error;
  getsockopt(socket.Native(), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size);
  return error == 0;
}

void NetSetSendBuf(const Socket& socket, int bytes) { SetOption(socket, SO_SNDBUF, bytes); }

void NetSetRecvBuf(const Socket& socket, int bytes) { SetOption(socket, SO_RCVBUF, bytes); }

Transfer NetSend(const Socket& socket, core::Bytes bytes) {
  return ToTransfer(send(socket.Native(), Chars(bytes), bytes.size(), kSendFlags));
}

Transfer NetRecv(const Socket& socket, core::MutableBytes buffer) {
  const long result = recv(socket.Native(), Chars(buffer), buffer.size(), 0);
  // On a stream, 0 bytes mean that the peer has closed, which ToTransfer alone would report as
  // done. An empty buffer reads as failed for the same reason.
  return result == 0 ? Transfer{Transfer::kFailed} : ToTransfer(result);
}

Transfer NetSendDatagram(const Socket& socket, core::Bytes bytes, Endpoint to) {
  const sockaddr_in address = ToSocketAddress(to);
  return ToTransfer(sendto(socket.Native(), Chars(bytes), bytes.size(), kSendFlags,
                           reinterpret_cast<const sockaddr*>(&address), sizeof address));
}

Transfer NetRecvFrom(const Socket& socket, core::MutableBytes buffer, Endpoint& from) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  long result = recvfrom(socket.Native(), Chars(buffer), buffer.size(), 0,
                         reinterpret_cast<sockaddr*>(&address), &size);
  // Windows fills the buffer and still reports an error when the datagram is too long: 2000 bytes
  // into a buffer of 1460 become done with size 1460.
  if (result < 0 && LastDatagramWasCut()) result = buffer.size();
  // Written even when the receive failed, so it means something only together with kDone.
  from = {address.sin_addr.s_addr, ntohs(address.sin_port)};
  return ToTransfer(result);
}

}  // namespace os
