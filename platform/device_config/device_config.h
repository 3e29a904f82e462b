#pragma once

#include <cstdint>

#include "core/channel/data_recv.h"
#include "platform/uploads/device_task.h"

namespace platform {

// A receive channel whose data server is looked up through the login's directory server.
class CILoginDataRecv : public core::CIDataRecv {
 protected:
  CILoginDataRecv();
};

// Hands the host a device's configuration, piece by piece, on the worker thread.
class CIGetDevCfg : public CILoginDataRecv {
 public:
  explicit CIGetDevCfg(const char* deviceId);

 private:
  void OnRecvData(const core::DataFrame& frame) override;
};

class CISetDevCfg : public CIDeviceTask {
 public:
  CISetDevCfg(const char* deviceId, std::uint32_t argument, const char* fileName)
      : CIDeviceTask(UPLOAD_KIND_SET_DEV_CFG, deviceId, argument, fileName) {}
};

}  // namespace platform
