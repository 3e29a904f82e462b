#include "support/talvir/handles.h"

#include <map>
#include <mutex>
#include <utility>

#include "core/base/immortal.h"
#include "core/library/scopes.h"
#include "core/os/clock.h"

namespace talvir {
namespace {

// So many handles can be opened for each millisecond that the plug-in stays loaded before one of
// them could be mistaken for a handle of its next loading.
constexpr ClientValue kHandlesPerTick = 64;

struct Table {
  std::mutex lock;
  std::map<ClientHandle, std::shared_ptr<Object>> objects;
  ClientValue lastHandle = os::TickCount() * kHandlesPerTick;
};

void CloseAllObjects() {
  Table& table = core::Immortal<Table>();
  std::unique_lock lock(table.lock);
  const auto objects = std::exchange(table.objects, {});
  lock.unlock();
  for (const auto& [handle, object] : objects) object->Stop();
}

const core::LibraryScope kLibrary(CloseAllObjects);

}  // namespace

ClientHandle AddObject(std::shared_ptr<Object> object) {
  Table& table = core::Immortal<Table>();
  const std::lock_guard lock(table.lock);
  while (true) {
    const auto handle = static_cast<ClientHandle>(++table.lastHandle);
    if (handle != 0 && table.objects.try_emplace(handle, object).second) return handle;
  }
}

std::shared_ptr<Object> FindObject(ClientHandle handle) {
  Table& table = core::Immortal<Table>();
  const std::lock_guard lock(table.lock);
  const auto found = table.objects.find(handle);
  return found == table.objects.end() ? nullptr : found->second;
}

bool CloseObject(ClientHandle handle) {
  Table& table = core::Immortal<Table>();
  std::unique_lock lock(table.lock);
  const auto entry = table.objects.extract(handle);
  lock.unlock();  // the callback that Stop waits for may use a handle
  if (entry) entry.mapped()->Stop();
  return !entry.empty();
}

}  // namespace talvir

int CLIENT_CALL TALVIR_UnInitialize() { return core::Guarded(talvir::CloseAllObjects); }
