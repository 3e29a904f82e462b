#include "support/pellar/pool.h"

#include <atomic>

namespace pellar {
namespace {

constexpr std::chrono::milliseconds kCloseLimit{PELLAR_CLOSE_LIMIT_MS};

constinit std::atomic<ClientValue> lastHandle = 0;  // counts on across restarts

}  // namespace

bool Pool::Start() {
  return workers_.Start([this] { AbortOverdue(); });
}

bool Pool::Stop() {
  if (workers_.IsCurrent()) return false;
  {
    std::unique_lock lock(lock_);
    stopping_ = true;
    for (const auto& [handle, connection] : connections_) BeginClose(connection);
    emptied_.wait(lock, [this] { return connections_.empty(); });
  }
  workers_.Stop();
  return true;
}

std::shared_ptr<Connection> Pool::Find(ClientHandle handle) {
  const std::lock_guard lock(lock_);
  const auto entry = connections_.find(handle);
  return entry != connections_.end() ? entry->second : nullptr;
}

bool Pool::Close(ClientHandle handle) {
  const std::shared_ptr<Connection> connection = Find(handle);
  const std::lock_guard lock(lock_);
  return connection && BeginClose(connection);
}

// With 32 bits the count can wrap, though only after four thousand million connections.
ClientHandle Pool::NewHandle() const {
  ClientHandle handle = 0;
  while (handle == 0 || connections_.contains(handle)) {
    handle = static_cast<ClientHandle>(++lastHandle);
  }
  return handle;
}

bool Pool::BeginClose(const std::shared_ptr<Connection>& connection) {
  if (!connection->Close()) return false;
  closing_.push_back({Clock::now() + kCloseLimit, connection});
  return true;
}

void Pool::AbortOverdue() {
  const std::lock_guard lock(lock_);
  while (!closing_.empty() && closing_.front().deadline <= Clock::now()) {
    if (const auto connection = closing_.front().connection.lock()) connection->Abort();
    closing_.pop_front();
  }
}

void Pool::Forget(ClientHandle handle) {
  const std::lock_guard lock(lock_);
  connections_.erase(handle);
  if (connections_.empty()) emptied_.notify_all();
}

}  // namespace pellar
