#include "core/channel/frame_connection.h"

#include "core/net/timed_io.h"

namespace core {
namespace {

constexpr std::size_t kLongestFrame = 10240;
constexpr std::size_t kBlockSize = 256 * 1024;
constexpr std::uint32_t kSilenceMs = 60000;

}  // namespace

FrameConnection::FrameConnection(os::Socket socket, const os::Event* stop)
    : socket_(std::move(socket)),
      stop_(stop),
      block_(std::make_unique_for_overwrite<std::uint8_t[]>(kBlockSize)),
      frames_(kLongestFrame),
      silence_(kSilenceMs) {}

FrameConnection::Turn FrameConnection::Receive(const FrameHandler& handler, std::uint32_t waitMs) {
  const auto block = NetRecvTimeout(socket_, {block_.get(), kBlockSize}, Deadline(waitMs), stop_);
  if (!block) return {State::kLost};
  if (block->empty()) return {silence_.Expired() ? State::kSilent : State::kAlive};

  silence_.Restart();
  frames_.Append(*block);
  while (const auto frame = frames_.NextFrame()) {
    if (stop_->IsSet() || !handler(*frame)) break;
  }
  return {frames_.IsOverflow() ? State::kLost : State::kAlive, block->size()};
}

void FrameConnection::SendEmptyFrame(StreamType type, std::uint32_t ms) {
  // A connection that is broken shows at the next receive.
  NetSendAll(socket_, AsBytes(PackStreamHeader(type)), ms, stop_);
}

}  // namespace core
