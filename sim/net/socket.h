#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "sim/wire.h"

namespace sim {

struct Peer {
  std::uint32_t address = 0;  // both in network order
  std::uint16_t port = 0;
};

// A non-blocking socket on loopback. Its waits are short, so that a loop around them can notice
// that the server is stopping.
class Socket {
 public:
  Socket() = default;
  Socket(Socket&& other) noexcept : native_(std::exchange(other.native_, kNone)) {}
  Socket& operator=(Socket&& other) noexcept;
  ~Socket();

  // None when the port is taken. Port 0 takes a free one.
  static Socket Listen(const std::string& address, std::uint16_t port);
  static Socket BindUdp(const std::string& address, std::uint16_t port = 0);

  explicit operator bool() const { return native_ != kNone; }
  std::uint16_t Port() const;

  void WaitToRead() const;
  void WaitToWrite() const;

  Socket Accept() const;
  // The bytes moved, 0 when it would block; nothing when the connection has ended.
  std::optional<std::size_t> Send(std::span<const std::uint8_t> bytes) const;
  std::optional<std::size_t> Receive(std::span<std::uint8_t> buffer) const;
  void EndSending() const;
  void ResetOnClose() const;

  void SendTo(const Peer& peer, const Bytes& datagram) const;
  std::optional<Bytes> ReceiveFrom(Peer& peer) const;

 private:
  static constexpr std::intptr_t kNone = -1;

  explicit Socket(std::intptr_t native);
  static Socket Bind(int type, const std::string& address, std::uint16_t port);

  std::intptr_t native_ = kNone;
};

}  // namespace sim
