#pragma once

#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "core/base/bytes.h"
#include "core/base/fixed_text.h"
#include "core/sync/crit_section.h"
#include "core/sync/host_callback.h"
#include "mirrel.h"

namespace mirrel {

struct Item {
  int type;
  core::DeviceId device;
  core::Buffer data;
};

// What one subscriber wants, and its callback. Any thread may call it. Only Stop and SetCallback
// wait for a callback, so the other methods may be called under a lock that the callback takes.
class Subscription {
 public:
  explicit Subscription(int type) : type_(type) {}

  void SetServer(std::string_view host, std::uint16_t port);
  void SetCallback(void* user, MirrelDataCallBack function) { callback_.Set(user, function); }
  void SetDevices(std::span<const SubsDevRecord> records);

  // False when it is in that state already.
  bool Start();
  bool Stop();

  bool Wants(const Item& item) const;
  void DeliverIfWanted(const Item& item);

 private:
  bool SetStarted(bool started);

  const int type_;
  core::CCritSection deliveryLock_;  // taken before lock_
  core::HostCallback<MirrelDataCallBack> callback_;

  mutable std::mutex lock_;
  std::string host_;
  std::uint16_t port_ = 0;
  std::vector<core::DeviceId> devices_;
  bool started_ = false;
};

}  // namespace mirrel
