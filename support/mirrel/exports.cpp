#include "core/library/exports.h"

#include <algorithm>

#include "core/base/immortal.h"
#include "core/library/scopes.h"
#include "core/os/process.h"
#include "support/mirrel/client.h"

namespace {

using mirrel::Client;
using mirrel::Subscription;

// Runs the body of an export, unless the process is ending and a wait could last for ever.
template <class Body>
int WithClient(Body body) {
  if (os::OtherThreadsWereKilled()) return CLIENT_FAILED;
  return core::Guarded([&] { return body(core::Immortal<Client>()); });
}

template <class Body>
int WithSubscription(ClientHandle handle, Body body) {
  return WithClient([&](Client& client) -> int {
    const auto subscription = client.Find(handle);
    return subscription ? core::Guarded([&] { return body(*subscription); }) : CLIENT_FAILED;
  });
}

bool IsKnownType(int type) { return type == MIRREL_TYPE_RUNNING || type == MIRREL_TYPE_ALARM; }

// Nobody can reach the subscriptions that the host left open once the library is gone.
const core::LibraryScope kLibrary([] {
  WithClient([](Client& client) {
    if (client.Stop()) client.Forget();
  });
});

}  // namespace

int MIRREL_Initialize(int /*flag*/) {
  return WithClient([](Client& client) { return client.Start(); });
}

int MIRREL_UnInitialize() {
  return WithClient([](Client& client) { return client.Stop(); });
}

int MIRREL_SetSession(const char* session) {
  return WithClient([&](Client& client) { client.SetSession(core::BoundedText(session)); });
}

int MIRREL_OpenSubscribe(ClientHandle* handle, int type) {
  if (!handle) return CLIENT_FAILED;
  *handle = 0;
  if (!IsKnownType(type)) return CLIENT_FAILED;
  return WithClient([&](Client& client) { *handle = client.Open(type); });
}

int MIRREL_CloseSubscribe(ClientHandle handle) {
  return WithClient([&](Client& client) { return client.Close(handle); });
}

int MIRREL_SetSubsServer(ClientHandle handle, const char* host, uint16_t port) {
  return WithSubscription(
      handle, [&](Subscription& found) { found.SetServer(core::BoundedText(host), port); });
}

int MIRREL_SetSubsDataCB(ClientHandle handle, void* user, MirrelDataCallBack function) {
  return WithSubscription(handle, [&](Subscription& found) { found.SetCallback(user, function); });
}

int MIRREL_SetSubsDevice(ClientHandle handle, const SubsDevRecord* devices, int count) {
  const std::size_t size = std::max(count, 0);
  if (size > 0 && !devices) return CLIENT_FAILED;
  return WithSubscription(handle, [&](Subscription& found) { found.SetDevices({devices, size}); });
}

int MIRREL_StartWork(ClientHandle handle) {
  return WithSubscription(handle, [](Subscription& found) { return found.Start(); });
}

int MIRREL_StopWork(ClientHandle handle) {
  return WithSubscription(handle, [](Subscription& found) { return found.Stop(); });
}

int MIRREL_PostItem(int type, const char* deviceId, const void* data, uint32_t length) {
  if (!IsKnownType(type) || !deviceId || (length > 0 && !data) || length > MIRREL_MAX_ITEM_SIZE) {
    return CLIENT_FAILED;
  }
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  return WithClient([&](Client& client) {
    const core::DeviceId device(core::BoundedText(deviceId, sizeof(core::DeviceId)));
    return client.Post({type, device, core::Buffer(bytes, bytes + length)});
  });
}
