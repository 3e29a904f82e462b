#pragma once

#include <mutex>
#include <span>

#include "core/base/bytes.h"
#include "core/library/exports.h"
#include "core/sync/host_callback.h"
#include "core/sync/work_thread.h"
#include "kelpra/vehicles.h"

namespace platform {

// Polls the login's directory server for the status of some devices. It owns their list, the host's
// callback and the thread that polls and calls it. The public functions are for the host's threads.
class CIVehiStatus final : public core::HostObject {
 public:
  void SetStatusCallBack(void* user, VehiStatusCallBack callback) { onStatus_.Set(user, callback); }
  void SetStatusDevice(std::span<const VehiDeviceId> devices);

  // False when it is in that state already.
  bool StartVSChan();
  bool StopVSChan() { return thread_.Stop(); }

  void OnClose() override { StopVSChan(); }

 private:
  void PollProcess();
  bool PollStatus();
  core::Buffer Devices() const;

  mutable std::mutex lock_;
  core::Buffer devices_;  // the identifiers, as the host gave them
  core::HostCallback<VehiStatusCallBack> onStatus_;
  core::CWorkThread thread_;
};

}  // namespace platform
