#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "support/pellar/connection.h"
#include "support/pellar/workers.h"

namespace pellar {

// The pool from one start to its stop: it owns the workers, and each connection from its opening
// until it is freed. Any thread may call it. Whoever holds a connection must hold the pool too.
class Pool {
 public:
  ~Pool() { workers_.Stop(); }

  bool Start();
  // False, and nothing happens, when the caller is a callback.
  bool Stop();

  // 0 when the pool is stopping.
  template <class Kind>
  ClientHandle Open() {
    const std::lock_guard lock(lock_);
    if (stopping_) return 0;
    const ClientHandle handle = NewHandle();
    connections_.emplace(handle,
                         std::make_shared<Kind>(workers_, [this, handle] { Forget(handle); }));
    return handle;
  }

  // Null for an unknown handle.
  std::shared_ptr<Connection> Find(ClientHandle handle);
  bool Close(ClientHandle handle);

 private:
  using Clock = std::chrono::steady_clock;

  struct Closing {
    Clock::time_point deadline;
    std::weak_ptr<Connection> connection;
  };

  ClientHandle NewHandle() const;
  bool BeginClose(const std::shared_ptr<Connection>& connection);
  void AbortOverdue();
  void Forget(ClientHandle handle);

  Workers workers_;

  std::mutex lock_;  // taken before a connection's lock
  std::map<ClientHandle, std::shared_ptr<Connection>> connections_;
  std::deque<Closing> closing_;  // the earliest deadline first
  std::condition_variable emptied_;
  bool stopping_ = false;
};

}  // namespace pellar
