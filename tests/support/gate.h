#pragma once

#include <atomic>
#include <future>

#include "sim/journal.h"

namespace test {

// Makes a callback slow: it stays in Pass until the test opens the gate.
class Gate {
 public:
  void Pass() {
    arrived_.Add(true);
    opened_.Await(1);
    left_ = true;
  }

  bool AwaitArrival() const { return !arrived_.Await(1).empty(); }
  void Open() { opened_.Add(true); }
  bool WasLeft() const { return left_; }

  // Whether `call` returns only after the callback that is held has left. Opens the gate.
  template <class Call>
  bool IsWaitedForBy(Call call) {
    auto waited = std::async(std::launch::async, [&] {
      call();
      return WasLeft();
    });
    waited.wait_for(std::chrono::milliseconds(50));
    Open();
    return waited.get();
  }

 private:
  sim::Journal<bool> arrived_;
  sim::Journal<bool> opened_;
  std::atomic<bool> left_ = false;
};

}  // namespace test
