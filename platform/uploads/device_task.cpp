#include "platform/uploads/device_task.h"

namespace platform {

CIDeviceTask::CIDeviceTask(UploadKind kind, const char* deviceId, std::uint32_t argument,
                           const char* fileName, const UpgradeFileInfo& info)
    : CIDataSend({kind, core::BoundedText(deviceId, sizeof(core::DeviceId)), argument,
                  core::BoundedText(fileName, sizeof(UploadName)), info}) {}

void CIDeviceTask::OnRecvPack(const core::StreamFrame& frame) {
  if (frame.type == core::STREAM_TYPE_RESULT) {
    if (const auto result = core::ReadRecord<std::uint32_t>(frame.payload)) Finish(*result);
  } else if (frame.type == core::STREAM_TYPE_PROGRESS) {
    const auto progress = core::ReadRecord<TaskProgress>(frame.payload);
    if (progress) NotifyProgress(progress->done, progress->total);
  }
}

}  // namespace platform
