#pragma once

#include <cstdint>

#include "platform/uploads/data_send.h"

namespace platform {

// Has a device take a file that the upload server already holds. It sends no data, and reports the
// device's progress and result.
class CIDeviceTask : public CIDataSend {
 protected:
  CIDeviceTask(UploadKind kind, const char* deviceId, std::uint32_t argument, const char* fileName,
               const UpgradeFileInfo& info = {});

 private:
  void OnRecvPack(const core::StreamFrame& frame) override;
};

class CIDevUpgrade : public CIDeviceTask {
 public:
  CIDevUpgrade(const char* deviceId, const UpgradeFileInfo& info, std::uint32_t argument,
               const char* fileName)
      : CIDeviceTask(UPLOAD_KIND_DEV_UPGRADE, deviceId, argument, fileName, info) {}
};

}  // namespace platform
