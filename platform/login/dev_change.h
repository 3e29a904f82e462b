#pragma once

#include "core/base/immortal.h"
#include "core/sync/host_callback.h"
#include "kelpra/login.h"

namespace platform {

// Tells the host that the server's device list has changed. The login thread notifies; any thread
// may set the callback.
class CIDevChange {
 public:
  static CIDevChange& Instance() { return core::Immortal<CIDevChange>(); }

  void SetCallBack(void* user, DevChangeCallBack callback) { onChange_.Set(user, callback); }
  void Notify(int code) const { onChange_.Call(code); }

 private:
  core::HostCallback<DevChangeCallBack> onChange_;
};

}  // namespace platform
