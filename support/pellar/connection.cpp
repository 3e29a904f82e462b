#include "support/pellar/connection.h"

#include <algorithm>
#include <asio/post.hpp>

namespace pellar {
namespace {

constexpr int kReadsPerWait = 4;

// What a send counts towards the queue's bound: a tiny one takes more memory than its bytes.
std::size_t Weight(core::Bytes bytes) {
  return std::max<std::size_t>(bytes.size(), PELLAR_MIN_SEND_WEIGHT);
}

}  // namespace

bool Connection::Close() {
  const Lock lock(lock_);
  if (closed_) return false;
  closed_ = true;
  callbacks_ = {.freed = callbacks_.freed};
  WindDown();
  return true;
}

void Connection::Abort() {
  const Lock lock(lock_);
  Release();
}

bool Connection::Enqueue(core::Bytes bytes, const asio::ip::udp::endpoint& to) {
  if (closed_ || queued_ + Weight(bytes) > PELLAR_MAX_QUEUED) return false;
  unsent_.push_back({core::Buffer(bytes.begin(), bytes.end()), to});
  queued_ += Weight(bytes);
  if (unsent_.size() == 1) SendNext();
  return true;
}

void Connection::AwaitInput() {
  if (input_ != Input::kIdle || released_) return;
  BeginWait();
  input_ = Input::kAwaited;
}

void Connection::ReportReceived(Lock& lock, core::MutableBytes bytes) {
  Call(lock, callbacks_.received, bytes);
}

void Connection::ReportDisconnected(Lock& lock) { Call(lock, callbacks_.disconnected); }

void Connection::Release() {
  if (released_) return;
  CloseSocket();
  asio::post(workers_.Loop(), [self = shared_from_this()] {
    Lock lock(self->lock_);
    self->Dispatch(lock);
  });
  released_ = true;
}

// A wait that failed needs no care of its own: the read that follows meets the same error.
void Connection::OnInput() {
  Lock lock(lock_);
  input_ = Input::kReady;
  Dispatch(lock);
}

void Connection::SendNext() {
  const Outgoing& next = unsent_.front();
  BeginSend(core::Bytes(next.bytes).subspan(next.taken), next.to);
}

void Connection::OnSent(const asio::error_code& error, std::size_t size) {
  Lock lock(lock_);
  Outgoing& outgoing = unsent_.front();
  outgoing.taken += size;
  if (error) {
    // A datagram is lost; a broken stream is reported when its reading ends.
    queued_ -= Weight(outgoing.bytes);
    unsent_.pop_front();
  } else if (outgoing.taken == outgoing.bytes.size()) {
    sent_.splice(sent_.end(), unsent_, unsent_.begin());
  }
  if (released_) return;

  if (IsSending()) {
    SendNext();
  } else if (closed_) {
    WindDown();
  }
  Dispatch(lock);
}

// Makes the callbacks that are due. A worker that finds another at it leaves its own to that one,
// so callbacks never overlap and a slow one ties up a single thread.
void Connection::Dispatch(Lock& lock) {
  if (dispatching_ || freed_) return;
  dispatching_ = true;
  while (!released_ && (input_ == Input::kReady || !sent_.empty())) {
    if (input_ == Input::kReady) DispatchInput(lock);
    if (!sent_.empty()) DispatchSent(lock);
  }
  dispatching_ = false;
  if (!released_) return;

  freed_ = true;
  Call(lock, callbacks_.freed);
  lock.unlock();
  onFreed_();
}

// A read that fills the buffer has most likely left more behind: a busy stream is read a few times
// for each wait, which spares it a round through the poller for every delivery. The bound keeps it
// from holding its worker.
void Connection::DispatchInput(Lock& lock) {
  std::uint8_t buffer[PELLAR_MAX_DELIVERY];
  std::optional<std::size_t> read;
  for (int reads = 0; reads < kReadsPerWait; ++reads) {
    read = Receive(lock, buffer);
    if (!read || *read < sizeof buffer || released_ || closed_) break;
  }
  input_ = Input::kIdle;
  if (read) AwaitInput();
}

void Connection::DispatchSent(Lock& lock) {
  core::Buffer bytes = std::move(sent_.front().bytes);
  sent_.pop_front();
  queued_ -= Weight(bytes);
  Call(lock, callbacks_.sent, bytes);
}

void Connection::Call(Lock& lock, Callback<PellarDataCallBack> callback, core::MutableBytes bytes) {
  if (!callback.function) return;
  const auto length = static_cast<std::uint16_t>(bytes.size());
  NetIOBuffer buffer{bytes.data(), length, length};
  lock.unlock();
  workers_.RunCallback([&] { callback.function(&buffer, 0, callback.context); });
  lock.lock();
}

void Connection::Call(Lock& lock, Callback<PellarEventCallBack> callback) {
  if (!callback.function) return;
  lock.unlock();
  workers_.RunCallback([&] { callback.function(callback.context); });
  lock.lock();
}

}  // namespace pellar
