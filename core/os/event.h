#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "core/os/handle.h"

namespace os {

// A manual-reset event that can also wake a wait on a socket. Any thread may use it.
class Event {
 public:
  Event();

  // False when the system had no handle to spare; Set then wakes nobody.
  explicit operator bool() const { return bool(handle_); }

  void Set();
  void Reset();
  bool IsSet() const { return set_; }
  // Sleeps for at most so many real milliseconds; true when the event is set.
  bool Wait(std::uint32_t realMs) const;

  NativeHandle Native() const { return handle_.Native(); }

 private:
  KernelHandle handle_;
  std::atomic<bool> set_ = false;  // spares the loops that poll it a system call
  std::mutex changeLock_;          // keeps the flag and the handle in agreement
};

}  // namespace os
