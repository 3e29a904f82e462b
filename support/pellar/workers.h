#pragma once

#include <array>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "core/library/exports.h"
#include "core/sync/work_thread.h"
#include "pellar.h"

namespace pellar {

// Owns Asio's event loop and the threads that run it. Any thread may call it.
//
// One thread serves sockets at half the cost of several, which keep waking each other. So the rest
// stand by, and a supervisor calls in one more whenever callbacks hold up all that are at work.
// They all exist from the start, since no thread can begin while Windows unloads a library.
//
// For the like reason Asio must start no thread of its own, whose end it would wait for: use none
// of its timers and resolvers, and on Windows no wait but that for a TCP socket's input.
class Workers {
 public:
  ~Workers() { Stop(); }

  // The supervisor calls `onTick` many times a second; it must not block.
  bool Start(std::function<void()> onTick);
  void Stop();
  // Whether the caller is one of the threads that run the loop.
  bool IsCurrent() const;

  asio::io_context& Loop() { return loop_; }

  // Runs a user's callback, which may take long.
  template <class Callback>
  void RunCallback(Callback callback) {
    ++inCallback_;
    core::Guarded(callback);
    --inCallback_;
  }

 private:
  void Supervise(const std::function<void()>& onTick);
  void CallIn(std::size_t count);
  void Work(std::size_t index);

  asio::io_context loop_;
  asio::executor_work_guard<asio::io_context::executor_type> keepRunning_{loop_.get_executor()};
  std::atomic<std::size_t> inCallback_ = 0;

  std::mutex lock_;
  std::condition_variable calledIn_;
  std::size_t atWork_ = 0;  // changed by the supervisor alone

  std::array<core::CWorkThread, PELLAR_THREAD_COUNT> threads_;
  core::CWorkThread supervisor_;
};

}  // namespace pellar
