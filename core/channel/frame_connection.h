#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/os/socket.h"
#include "core/sync/deadline.h"
#include "core/wire/packet_buffer.h"

namespace core {

// A connection that a server has accepted and that now carries frames. It owns the socket and the
// reassembly buffer, watches for silence, and lives on a channel's worker thread.
class FrameConnection {
 public:
  static constexpr std::uint32_t kTurnMs = 200;

  enum class State {
    kAlive,
    kLost,    // closed, broken, or sent a frame too long to take
    kSilent,  // nothing for a minute
  };
  struct Turn {
    State state;
    std::size_t bytesReceived = 0;
  };
  // Returns false to end the connection's frames here.
  using FrameHandler = std::function<bool(const StreamFrame&)>;

  FrameConnection(os::Socket socket, const os::Event* stop);

  // Waits up to `waitMs` for bytes and hands on the frames that they complete.
  Turn Receive(const FrameHandler& handler, std::uint32_t waitMs = kTurnMs);
  // Sends a frame that has no payload.
  void SendEmptyFrame(StreamType type, std::uint32_t ms);

  const os::Socket& socket() const { return socket_; }

 private:
  os::Socket socket_;
  const os::Event* stop_;
  std::unique_ptr<std::uint8_t[]> block_;
  CPacketBuffer frames_;
  Deadline silence_;
};

}  // namespace core
