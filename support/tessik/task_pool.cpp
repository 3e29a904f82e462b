#include "support/tessik/task_pool.h"

#include <algorithm>

#include "core/library/exports.h"

namespace tessik {
namespace {

constexpr std::chrono::milliseconds kRoundInterval{5};

}  // namespace

bool TaskPool::Start() {
  return taskAdded_ && std::ranges::all_of(workers_, [this](Worker& worker) {
           return worker.thread.Start([this, &worker] { Work(worker); });
         });
}

bool TaskPool::Stop() {
  for (const Worker& worker : workers_) {
    if (worker.thread.IsCurrent()) return false;
  }
  {
    const Lock lock(lock_);
    stopped_ = true;
    tasks_.clear();
    due_.clear();
  }
  for (Worker& worker : workers_) worker.thread.Stop();
  return true;
}

bool TaskPool::Add(CTPThread* task) {
  const Lock lock(lock_);
  if (stopped_ || std::ranges::count(tasks_, task) != 0) return false;
  // Neither this nor a round can then fail halfway for lack of memory.
  due_.reserve(tasks_.size() + 1);
  tasks_.push_back(task);
  due_.push_back(task);
  taskAdded_.Set();
  return true;
}

bool TaskPool::Remove(CTPThread* task) {
  Lock lock(lock_);
  const bool found = std::erase(tasks_, task) != 0;
  std::erase(due_, task);
  stepEnded_.wait(lock, [&] {
    const Worker* runner = RunnerOf(task);
    return !runner || runner->thread.IsCurrent();
  });
  return found;
}

void TaskPool::Work(Worker& self) {
  Lock lock(lock_);
  Clock::time_point round = BookRound();
  while (!self.thread.IsStopping()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(round - Clock::now()).count();
    lock.unlock();
    const bool added = left > 0 && taskAdded_.Wait(static_cast<std::uint32_t>(left));
    lock.lock();

    if (added) {
      taskAdded_.Reset();
    } else if (due_.empty()) {
      due_.assign(tasks_.begin(), tasks_.end());
    }
    RunDueSteps(self, lock);
    if (!added) round = BookRound();
  }
}

TaskPool::Clock::time_point TaskPool::BookRound() {
  const Clock::time_point now = Clock::now();
  // Waits that end early must not push the bookings ever further ahead.
  const Clock::time_point furthest = now + kRoundInterval * (std::ssize(workers_) - 1);
  lastBooked_ = std::clamp(lastBooked_, now, furthest) + kRoundInterval;
  return lastBooked_;
}

void TaskPool::RunDueSteps(Worker& self, Lock& lock) {
  while (!due_.empty()) {
    CTPThread* const task = due_.back();
    due_.pop_back();
    if (RunnerOf(task)) continue;

    self.running = task;
    lock.unlock();
    core::Guarded([task] { task->Run(); });
    lock.lock();
    self.running = nullptr;
    stepEnded_.notify_all();
  }
}

const TaskPool::Worker* TaskPool::RunnerOf(const CTPThread* task) const {
  const auto runner = std::ranges::find(workers_, task, &Worker::running);
  return runner == workers_.end() ? nullptr : &*runner;
}

}  // namespace tessik
