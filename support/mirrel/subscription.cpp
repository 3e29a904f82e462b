#include "support/mirrel/subscription.h"

#include <algorithm>
#include <utility>

namespace mirrel {

void Subscription::SetServer(std::string_view host, std::uint16_t port) {
  const std::lock_guard lock(lock_);
  host_ = host;
  port_ = port;
}

void Subscription::SetDevices(std::span<const SubsDevRecord> records) {
  std::vector<core::DeviceId> devices;
  devices.reserve(records.size());
  for (const SubsDevRecord& record : records) {
    devices.emplace_back(core::BoundedText(record.deviceId, sizeof record.deviceId));
  }
  const std::lock_guard lock(lock_);
  devices_ = std::move(devices);
}

bool Subscription::Start() { return SetStarted(true); }

bool Subscription::Stop() {
  // The flag goes first, or a steady flow of items could keep the lock from us.
  const bool changed = SetStarted(false);
  const core::CAutoLock deliveryEnded(deliveryLock_);
  return changed;
}

bool Subscription::Wants(const Item& item) const {
  const std::lock_guard lock(lock_);
  return started_ && item.type == type_ &&
         std::ranges::find(devices_, item.device.view(), &core::DeviceId::view) != devices_.end();
}

void Subscription::DeliverIfWanted(const Item& item) {
  const core::CAutoLock lock(deliveryLock_);
  if (!Wants(item)) return;
  callback_.Call(reinterpret_cast<ClientValue>(item.data.data()), item.data.size(),
                 reinterpret_cast<ClientValue>(item.device.view().data()));
}

bool Subscription::SetStarted(bool started) {
  const std::lock_guard lock(lock_);
  return std::exchange(started_, started) != started;
}

}  // namespace mirrel
