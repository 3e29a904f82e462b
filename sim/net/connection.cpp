#include "sim/net/connection.h"

#include <algorithm>
#include <thread>

namespace sim {

using namespace std::chrono_literals;

constexpr std::size_t kPausedPieces = 8;

std::optional<Bytes> Connection::Read(std::size_t count) {
  while (input_.size() < count) {
    if (!ReceiveMore(true)) return std::nullopt;
  }
  return Take(count);
}

std::optional<std::string> Connection::ReadUntil(std::string_view delimiter) {
  do {
    const auto found = std::ranges::search(input_, Text(delimiter));
    if (found.empty()) continue;
    const Bytes text = Take(found.end() - input_.begin());
    return std::string(text.begin(), text.end());
  } while (ReceiveMore(true));
  return std::nullopt;
}

std::optional<Packet> Connection::ReadPacket() {
  const auto header = Read(kHeaderSize);
  if (!header || U32At(*header, 8) < kHeaderSize) return std::nullopt;
  const auto body = Read(U32At(*header, 8) - kHeaderSize);
  return body ? Decode(Join({*header, *body})) : std::nullopt;
}

std::optional<Frame> Connection::ReadFrame() {
  const auto header = Read(8);
  if (!header || TextAt(*header, 0, 5) != "@@@dc") return std::nullopt;
  if (((*header)[5] & 0xC0) != 0x40 || U16At(*header, 6) < 8) return std::nullopt;
  auto payload = Read(U16At(*header, 6) - 8);
  if (!payload) return std::nullopt;
  Frame frame{static_cast<std::uint8_t>((*header)[5] & 0x3F), std::move(*payload)};
  if (record_) frames_.Add(frame);
  return frame;
}

std::optional<std::uint8_t> Connection::Peek() {
  while (input_.empty()) {
    if (!ReceiveMore(true)) return std::nullopt;
  }
  return input_.front();
}

bool Connection::HasInput() { return !input_.empty() || !ReceiveMore(false) || !input_.empty(); }

bool Connection::Send(std::span<const std::uint8_t> bytes) {
  std::unique_lock lock(sendLock_);
  const bool due = misdeed_.kind != Misdeed::kNone && sends_++ >= misdeed_.atSend;
  if (!due) return SendWhole(bytes);
  const Misdeed misdeed = misdeed_;
  if (misdeed.kind == Misdeed::kStall) misdeed_.kind = Misdeed::kNone;
  lock.unlock();
  return SendMisdeed(misdeed, bytes);
}

// Without the lock, as a stall or the pauses between pieces must not hold up a Close.
bool Connection::SendMisdeed(const Misdeed& misdeed, std::span<const std::uint8_t> bytes) {
  switch (misdeed.kind) {
    case Misdeed::kStall: return Pause(misdeed.stall) && Send(bytes);
    case Misdeed::kSplit:
      for (std::size_t offset = 0, piece = 0; offset < bytes.size(); ++piece) {
        const std::size_t count = std::min(misdeed.pieceSize, bytes.size() - offset);
        std::unique_lock lock(sendLock_);
        if (!SendWhole(bytes.subspan(offset, count))) return false;
        lock.unlock();
        // The first pieces arrive on their own; pausing after every one would take too long.
        if (piece < kPausedPieces && !Pause(1ms)) return false;
        offset += count;
      }
      return true;
    case Misdeed::kCut: {
      std::unique_lock lock(sendLock_);
      SendWhole(bytes.first(bytes.size() / 2));
      lock.unlock();
      Close();
      return false;
    }
    default: Reset(); return false;
  }
}

bool Connection::SendWhole(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty() && !closed_) {
    const auto count = socket_.Send(bytes);
    if (!count) return false;
    if (*count == 0) socket_.WaitToWrite();
    bytes = bytes.subspan(*count);
  }
  return bytes.empty();
}

bool Connection::SendInPieces(const Bytes& bytes, std::size_t pieceSize) {
  for (std::size_t offset = 0; offset < bytes.size(); offset += pieceSize) {
    if (!Send(Slice(bytes, offset, pieceSize)) || !Pause(1ms)) return false;
  }
  return true;
}

bool Connection::Pause(std::chrono::steady_clock::duration duration) const {
  const auto end = std::chrono::steady_clock::now() + duration;
  for (auto now = end - duration; now < end && !closed_; now = std::chrono::steady_clock::now()) {
    std::this_thread::sleep_until(std::min(end, now + 50ms));
  }
  return !closed_;
}

void Connection::Close() {
  closed_ = true;
  const std::lock_guard lock(sendLock_);
  if (socket_) socket_.EndSending();
}

void Connection::Reset() { closed_ = reset_ = true; }

void Connection::Finish() {
  while (ReadFrame()) continue;
  while (ReceiveMore(true)) input_.clear();

  closed_ = true;
  std::unique_lock lock(sendLock_);
  if (reset_) socket_.ResetOnClose();
  socket_ = {};
  lock.unlock();
  over_.Add(true);
}

bool Connection::ReceiveMore(bool wait) {
  if (reset_ || clientGone_) return false;
  std::uint8_t buffer[16384];
  const auto count = socket_.Receive(buffer);
  clientGone_ = !count;
  if (clientGone_) return false;
  input_.insert(input_.end(), buffer, buffer + *count);
  if (*count == 0 && wait) socket_.WaitToRead();
  return true;
}

Bytes Connection::Take(std::size_t count) {
  Bytes bytes = Slice(input_, 0, count);
  input_.erase(input_.begin(), input_.begin() + count);
  return bytes;
}

}  // namespace sim
