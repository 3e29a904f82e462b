#include "core/library/exports.h"

#include <map>
#include <memory>

#include "core/base/immortal.h"
#include "core/library/scopes.h"
#include "core/os/process.h"
#include "support/tessik/task_pool.h"

namespace tessik {
namespace {

// The pools by their handles. Any thread may call it; no pool is called under its lock.
class Pools {
 public:
  using Map = std::map<ClientHandle, std::shared_ptr<TaskPool>>;

  ClientHandle Start(int threadCount) {
    const auto pool = std::make_shared<TaskPool>(threadCount);
    if (!pool->Start()) return 0;
    const std::lock_guard lock(lock_);
    pools_[++lastHandle_] = pool;
    return lastHandle_;
  }

  // The pool stays listed until its steps have ended, so that a removal still waits for them.
  bool Stop(ClientHandle handle) {
    const auto pool = Find(handle);
    if (!pool || !pool->Stop()) return false;
    const std::lock_guard lock(lock_);
    pools_.erase(handle);
    return true;
  }

  std::shared_ptr<TaskPool> Find(ClientHandle handle) {
    const std::lock_guard lock(lock_);
    const auto found = pools_.find(handle);
    return found == pools_.end() ? nullptr : found->second;
  }

  Map All() {
    const std::lock_guard lock(lock_);
    return pools_;
  }

 private:
  std::mutex lock_;
  Map pools_;
  ClientHandle lastHandle_ = 0;
};

// Runs the body of an export, unless the process is ending and a wait could last for ever.
template <class Body>
int WithPools(Body body) {
  if (os::OtherThreadsWereKilled()) return CLIENT_FAILED;
  return core::Guarded([&] { return body(core::Immortal<Pools>()); });
}

const core::LibraryScope kLibrary([] { TESSIK_UnInitialize(); });

}  // namespace
}  // namespace tessik

using tessik::Pools;
using tessik::WithPools;

int TESSIK_Initialize() { return CLIENT_OK; }

ClientHandle TESSIK_StartTessik(int threadCount) {
  ClientHandle handle = 0;
  if (threadCount > 0) WithPools([&](Pools& pools) { handle = pools.Start(threadCount); });
  return handle;
}

int TESSIK_AddTPThread(ClientHandle pool, CTPThread* task) {
  return WithPools([&](Pools& pools) {
    const auto found = pools.Find(pool);
    return task && found && found->Add(task);
  });
}

int TESSIK_DelTPThread(CTPThread* task) {
  if (!task) return CLIENT_FAILED;
  return WithPools([&](Pools& pools) {
    bool removed = false;
    for (const auto& [handle, pool] : pools.All()) removed |= pool->Remove(task);
    return removed;
  });
}

int TESSIK_StopTessik(ClientHandle pool) {
  return WithPools([&](Pools& pools) { return pools.Stop(pool); });
}

int TESSIK_UnInitialize() {
  return WithPools([](Pools& pools) {
    for (const auto& [handle, pool] : pools.All()) pools.Stop(handle);
  });
}
