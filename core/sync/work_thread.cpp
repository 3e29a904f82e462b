/*
 * Runs a body on its own thread until the owner's Stop or StopAll ends it. Start puts the Run in a
 * list shared by all CWorkThread objects; Stop sets the stop event, joins, then takes the Run off
 * the list and lets go of it. The join happens outside lock_, because the worker may need that
 * lock, as in StopEvent, before it can end.
 */
#include "core/sync/work_thread.h"

#include <exception>
#include <set>

#include "core/base/immortal.h"
#include "core/log/debug_trace.h"
#include "core/os/thread.h"
#include "core/sync/deadline.h"

namespace core {

// One thread from its start to its join; shared, because StopAll may meet the owner's own Stop.
struct CWorkThread::Run {
  struct List {
    std::mutex lock;
    std::set<std::shared_ptr<Run>> runs;
  };

  static void SetListed(const std::shared_ptr<Run>& run, bool listed) {
    List& list = Immortal<List>();
    const std::lock_guard lock(list.lock);
    if (listed) {
      list.runs.insert(run);
    } else {
      list.runs.erase(run);
    }
  }

  // False when the caller is the thread itself.
  bool StopAndJoin() {
    stop.Set();
    // Tested before the lock: a worker that waited for controlLock while another thread joins it
    // would never end.
    if (thread.IsCurrent()) return false;
    const std::lock_guard lock(controlLock);
    thread.Join();
    return true;
  }

  os::Event stop;
  os::Thread thread;
  std::mutex controlLock;  // held while the thread is being started or joined
};

bool CWorkThread::Start(std::function<void()> body) {
  // Held until run_ is set, so a new worker that asks for StopEvent at once waits instead of
  // finding run_ null.
  const std::lock_guard lock(lock_);
  if (run_) return false;
  const auto run = std::make_shared<Run>();
  if (!run->stop) return false;

  // Taken before the run is listed, so a StopAll that finds it there cannot join until the start
  // is over.
  const std::lock_guard starting(run->controlLock);
  Run::SetListed(run, true);
  const bool started = run->thread.Start([body = std::move(body)] {
    try {
      body();
    } catch (const std::exception& error) {
      DebugTrace("CWorkThread::Run %s", error.what());
    }
  });
  if (started) {
    run_ = run;
  } else {
    Run::SetListed(run, false);
  }
  return started;
}

bool CWorkThread::Stop() {
  const std::shared_ptr<Run> run = Current();
  if (!run) return false;
  if (!run->StopAndJoin()) return true;

  Run::SetListed(run, false);
  const std::lock_guard lock(lock_);
  // Another Stop and a new Start may have come in between, and the newer run must stay.
  if (run_ == run) run_.reset();
  return true;
}

bool CWorkThread::IsCurrent() const {
  const std::shared_ptr<Run> run = Current();
  return run && run->thread.IsCurrent();
}

const os::Event* CWorkThread::StopEvent() const {
  const std::lock_guard lock(lock_);
  return &run_->stop;
}

bool CWorkThread::Pause(std::uint32_t ms) const {
  const os::Event& stop = *StopEvent();
  const Deadline end(ms);
  // Each round waits only for what is left: with 300 of 500 ms gone, 200.
  while (!stop.Wait(os::RealWait(end.Remaining()))) {
    if (end.Expired()) return true;
  }
  return false;
}

void CWorkThread::StopAll() {
  Run::List& list = Immortal<Run::List>();
  std::unique_lock lock(list.lock);
  // A callback that is still running may start another thread meanwhile.
  while (!list.runs.empty()) {
    const auto runs = std::exchange(list.runs, {});
    lock.unlock();
    // All are told before the first join, so they wind down together and not one after another.
    for (const auto& run : runs) run->stop.Set();
    for (const auto& run : runs) run->StopAndJoin();
    lock.lock();
  }
}

std::shared_ptr<CWorkThread::Run> CWorkThread::Current() const {
  const std::lock_guard lock(lock_);
  return run_;
}

}  // namespace core
