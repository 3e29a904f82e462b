#include "core/library/exports.h"

#include "kelpra/uploads.h"
#include "platform/uploads/device_task.h"
#include "platform/uploads/file_upload.h"
#include "platform/uploads/upgrade_file.h"

using core::CallObject;
using core::CallReversed;
using core::CloseObject;
using core::Guarded;
using core::OpenObject;
using core::RefuseOpen;
using namespace platform;

int CLIENT_CALL KELPRA_GetDevUpgradeFileInfo(const char* path, UpgradeFileInfo* info) {
  if (!path || !info) return CLIENT_FAILED;
  return Guarded([&] { *info = ParseUpgradeFile(path); });
}

int CLIENT_CALL KELPRA_ULOpenDevParamFile(ClientHandle* handle, const char* path) {
  if (!path) return RefuseOpen(handle);
  return OpenObject<CIParamFileUpload>(handle, path);
}

int CLIENT_CALL KELPRA_ULOpenDevUpgradeFile(ClientHandle* handle, const UpgradeFileInfo* info,
                                            const char* path) {
  if (!info || !path) return RefuseOpen(handle);
  return OpenObject<CIUpgradeFileUpload>(handle, *info, path);
}

int CLIENT_CALL KELPRA_ULSetUploadMsgCB(ClientHandle handle, void* user,
                                        ChannelMsgCallBack callback) {
  return CallObject(handle, &CIDataSend::SetMsgCallBack, user, callback);
}

int CLIENT_CALL KELPRA_ULStartUpload(ClientHandle handle) {
  return CallObject(handle, &CIFileUpload::StartUpload);
}

int CLIENT_CALL KELPRA_ULStopUpload(ClientHandle handle) {
  return CallObject(handle, &CIFileUpload::Stop);
}

int CLIENT_CALL KELPRA_ULGetDestFileName(ClientHandle handle, uint32_t* serverId, char* name) {
  return CallObject(handle, &CIFileUpload::GetDestFileName, serverId, name);
}

int CLIENT_CALL KELPRA_ULCloseUpload(ClientHandle handle) { return CloseObject(handle); }

int CLIENT_CALL KELPRA_DUOpenDevUpgrade(ClientHandle* handle, const char* devId,
                                        const UpgradeFileInfo* info, uint32_t argument,
                                        const char* fileName) {
  if (!devId || !info || !fileName) return RefuseOpen(handle);
  return OpenObject<CIDevUpgrade>(handle, devId, *info, argument, fileName);
}

int CLIENT_CALL KELPRA_DUSetDevUpMsgCB(ClientHandle handle, void* user,
                                       ChannelMsgCallBack callback) {
  return CallObject(handle, &CIDataSend::SetMsgCallBack, user, callback);
}

int CLIENT_CALL KELPRA_DUStartDevUpgrade(ClientHandle handle) {
  return CallReversed<CIDeviceTask>(handle, &CIDeviceTask::Start);
}

int CLIENT_CALL KELPRA_DUStopDevUgprade(ClientHandle handle) {
  return CallReversed<CIDeviceTask>(handle, &CIDeviceTask::Stop);
}

int CLIENT_CALL KELPRA_DUCloseDevUpgrade(ClientHandle handle) { return CloseObject(handle); }
