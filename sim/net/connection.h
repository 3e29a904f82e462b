#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "sim/journal.h"
#include "sim/net/faults.h"
#include "sim/net/socket.h"
#include "sim/wire.h"

namespace sim {

// The server's end of one TCP connection. Its script reads, on the connection's own thread; any
// thread may send and close. Every wait ends when the connection does.
class Connection {
 public:
  // With `record`, the frames that are read also go into frames().
  Connection(Socket socket, bool record) : socket_(std::move(socket)), record_(record) {}

  // Each gives nothing when the connection ends first, or the bytes are not of that form.
  std::optional<Bytes> Read(std::size_t count);
  // Up to and including the delimiter.
  std::optional<std::string> ReadUntil(std::string_view delimiter);
  std::optional<Packet> ReadPacket();
  std::optional<Frame> ReadFrame();
  // The next byte, which stays unread.
  std::optional<std::uint8_t> Peek();
  // Whether there is something to read, or the client has gone. Does not wait.
  bool HasInput();

  // Before the script runs: what its sends will do wrong.
  void Misbehave(Misdeed misdeed) { misdeed_ = misdeed; }

  // False when the connection has ended. The bytes of one call stay together, unless a misdeed
  // parts them.
  bool Send(std::span<const std::uint8_t> bytes);
  // Pauses between the pieces, so that most of them arrive on their own.
  bool SendInPieces(const Bytes& bytes, std::size_t pieceSize);
  // False when the connection was closed from this end meanwhile.
  bool Pause(std::chrono::steady_clock::duration duration) const;

  // Ends the connection in good order: the client still gets all that was sent.
  void Close();
  // Ends it at once, as a broken link does.
  void Reset();

  // The frames that the client has sent.
  const Journal<Frame>& frames() const { return frames_; }
  // Whether the connection is over: its script has returned and the client has closed.
  bool IsOver() const { return over_.Count() > 0; }
  bool AwaitOver() const { return !over_.Await(1).empty(); }

  // For the server, after the script: reads until the client closes, then closes the socket.
  void Finish();

 private:
  bool SendWhole(std::span<const std::uint8_t> bytes);
  bool SendMisdeed(const Misdeed& misdeed, std::span<const std::uint8_t> bytes);
  bool ReceiveMore(bool wait);
  Bytes Take(std::size_t count);

  std::mutex sendLock_;  // also guards the closing of the socket
  Socket socket_;
  const bool record_;
  std::atomic<bool> closed_ = false;
  std::atomic<bool> reset_ = false;
  Misdeed misdeed_;
  std::size_t sends_ = 0;  // guarded by sendLock_
  bool clientGone_ = false;
  Bytes input_;
  Journal<Frame> frames_;
  Journal<bool> over_;
};

}  // namespace sim
