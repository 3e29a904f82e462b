#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace core {

// A lock that the thread holding it may take again, as a host's callback does when it calls back
// into the library. It is built on std::mutex rather than std::recursive_mutex: with MinGW's
// threads the latter keeps a kernel event for good once a thread has waited on it, so a process
// that makes and ends objects for months would gather handles.
class CCritSection {
 public:
  CCritSection() = default;
  CCritSection(const CCritSection&) = delete;
  CCritSection& operator=(const CCritSection&) = delete;

  void lock() {
    if (Enter()) return;
    mutex_.lock();
    Own();
  }
  bool try_lock() {
    if (Enter()) return true;
    if (!mutex_.try_lock()) return false;
    Own();
    return true;
  }
  void unlock() {
    if (--depth_ > 0) return;
    owner_.store({}, std::memory_order_relaxed);
    mutex_.unlock();
  }

 private:
  // Only the holder can find its own id here, so a relaxed look suffices.
  bool Enter() {
    if (owner_.load(std::memory_order_relaxed) != std::this_thread::get_id()) return false;
    ++depth_;
    return true;
  }
  void Own() {
    owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    depth_ = 1;
  }

  std::mutex mutex_;
  std::atomic<std::thread::id> owner_;
  unsigned depth_ = 0;  // changed only by the holder
};

// Holds a CCritSection for a scope; unlock() lets it go early.
using CAutoLock = std::unique_lock<CCritSection>;

}  // namespace core
