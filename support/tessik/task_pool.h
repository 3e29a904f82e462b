#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "core/os/event.h"
#include "core/sync/work_thread.h"
#include "tessik.h"

namespace tessik {

// Owns threads that run the steps of tasks, in rounds of one step each. The threads take turns:
// each books the next round that is still free and sleeps until then. So a round costs one wake-up,
// and when a step is slow, the thread that booked the next round carries on with the other tasks.
// Any thread may call it.
class TaskPool {
 public:
  explicit TaskPool(int threadCount) : workers_(threadCount) {}
  ~TaskPool() { Stop(); }

  bool Start();
  // False, and nothing happens, when the caller is a step.
  bool Stop();

  bool Add(CTPThread* task);
  bool Remove(CTPThread* task);

 private:
  using Clock = std::chrono::steady_clock;
  using Lock = std::unique_lock<std::mutex>;

  struct Worker {
    core::CWorkThread thread;
    CTPThread* running = nullptr;
  };

  void Work(Worker& self);
  Clock::time_point BookRound();
  void RunDueSteps(Worker& self, Lock& lock);
  // Null when no step of the task is running.
  const Worker* RunnerOf(const CTPThread* task) const;

  std::mutex lock_;
  std::vector<CTPThread*> tasks_;
  std::vector<CTPThread*> due_;  // what is left of the round; the last goes first
  Clock::time_point lastBooked_;
  bool stopped_ = false;
  os::Event taskAdded_;
  std::condition_variable stepEnded_;
  std::vector<Worker> workers_;
};

}  // namespace tessik
