#pragma once

#include <asio/ip/udp.hpp>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>

#include "core/base/bytes.h"
#include "pellar.h"
#include "support/pellar/workers.h"

namespace pellar {

template <class Function>
struct Callback {
  Function function = nullptr;
  void* context = nullptr;
};

struct Callbacks {
  Callback<PellarDataCallBack> received;
  Callback<PellarDataCallBack> sent;
  Callback<PellarEventCallBack> disconnected;
  Callback<PellarEventCallBack> freed;
};

// What TCP connections and UDP endpoints share: the send queue, the callbacks and the way to
// "freed". Any thread may call the public methods, which never wait for a callback. All else runs
// under the lock, which is let go only for the length of a callback.
//
// It has no receive buffer. It waits until there is input, and then reads onto the worker's stack.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  // `onFreed` is called after the last callback.
  Connection(Workers& workers, std::function<void()> onFreed)
      : workers_(workers), onFreed_(std::move(onFreed)) {}
  virtual ~Connection() = default;

  // Each is false once the connection is closed.
  template <class Function>
  bool SetCallback(Callback<Function> Callbacks::*which, Callback<Function> callback) {
    const Lock lock(lock_);
    if (!closed_) callbacks_.*which = callback;
    return !closed_;
  }
  bool Close();

  // After Close: waits no longer for the peer.
  void Abort();

 protected:
  using Lock = std::unique_lock<std::mutex>;

  Lock TakeLock() { return Lock(lock_); }
  bool IsClosed() const { return closed_; }
  bool IsSending() const { return !unsent_.empty(); }

  // False when the connection is closed or the queue is full.
  bool Enqueue(core::Bytes bytes, const asio::ip::udp::endpoint& to = {});
  // Has Receive called once there is input.
  void AwaitInput();
  void ReportReceived(Lock& lock, core::MutableBytes bytes);
  void ReportDisconnected(Lock& lock);
  // Closes the socket of a closed connection; "freed" follows.
  void Release();

  // The completion handlers for BeginWait and BeginSend.
  auto InputHandler() {
    return [self = shared_from_this()](const asio::error_code&, auto...) { self->OnInput(); };
  }
  auto SendHandler() {
    return [self = shared_from_this()](const asio::error_code& error, std::size_t size) {
      self->OnSent(error, size);
    };
  }

 private:
  enum class Input { kIdle, kAwaited, kReady };

  struct Outgoing {
    core::Buffer bytes;
    asio::ip::udp::endpoint to;  // of a datagram
    std::size_t taken = 0;       // by the system so far
  };

  virtual void BeginWait() = 0;
  // Reads once, without blocking: how many bytes came (0 when none were waiting), or nothing when
  // the connection has ended.
  virtual std::optional<std::size_t> Receive(Lock& lock, core::MutableBytes buffer) = 0;
  virtual void BeginSend(core::Bytes bytes, const asio::ip::udp::endpoint& to) = 0;
  // Called after Close, and again when the last send has ended. It leads to Release.
  virtual void WindDown() = 0;
  virtual void CloseSocket() = 0;

  void OnInput();
  void SendNext();
  void OnSent(const asio::error_code& error, std::size_t size);
  void Dispatch(Lock& lock);
  void DispatchInput(Lock& lock);
  void DispatchSent(Lock& lock);
  void Call(Lock& lock, Callback<PellarDataCallBack> callback, core::MutableBytes bytes);
  void Call(Lock& lock, Callback<PellarEventCallBack> callback);

  Workers& workers_;
  const std::function<void()> onFreed_;

  std::mutex lock_;
  Callbacks callbacks_;
  std::list<Outgoing> unsent_;  // the first is with the system
  std::list<Outgoing> sent_;    // still to be reported
  std::size_t queued_ = 0;      // the weight of both lists
  Input input_ = Input::kIdle;
  bool dispatching_ = false;
  bool closed_ = false;
  bool released_ = false;
  bool freed_ = false;
};

}  // namespace pellar
