#include "core/library/exports.h"

#include "kelpra/device_config.h"
#include "platform/device_config/device_config.h"

using core::CallObject;
using core::CallReversed;
using core::CloseObject;
using core::OpenObject;
using core::RefuseOpen;
using namespace platform;

int CLIENT_CALL KELPRA_DLOpenGetDevCfg(ClientHandle* handle, const char* devId) {
  if (!devId) return RefuseOpen(handle);
  return OpenObject<CIGetDevCfg>(handle, devId);
}

int CLIENT_CALL KELPRA_DLSetGetDCfgMsgCB(ClientHandle handle, void* user,
                                         ChannelMsgCallBack callback) {
  return CallObject(handle, &CIGetDevCfg::SetMsgCallBack, user, callback);
}

int CLIENT_CALL KELPRA_DLSetGetDCfgDataCB(ClientHandle handle, void* user,
                                          ChannelDataCallBack callback) {
  return CallObject(handle, &CIGetDevCfg::SetDataCallBack, user, callback);
}

int CLIENT_CALL KELPRA_DLStartGetDevCfg(ClientHandle handle) {
  return CallReversed<CIGetDevCfg>(handle, &CIGetDevCfg::Start);
}

int CLIENT_CALL KELPRA_DLStopGetDevCfg(ClientHandle handle) {
  return CallReversed<CIGetDevCfg>(handle, &CIGetDevCfg::Stop);
}

int CLIENT_CALL KELPRA_DLCloseGetDevCfg(ClientHandle handle) { return CloseObject(handle); }

int CLIENT_CALL KELPRA_ULOpenSetDevCfg(ClientHandle* handle, const char* devId, uint32_t argument,
                                       const char* fileName) {
  if (!devId || !fileName) return RefuseOpen(handle);
  return OpenObject<CISetDevCfg>(handle, devId, argument, fileName);
}

int CLIENT_CALL KELPRA_ULSetSetDCfgMsgCB(ClientHandle handle, void* user,
                                         ChannelMsgCallBack callback) {
  return CallObject(handle, &CIDataSend::SetMsgCallBack, user, callback);
}

int CLIENT_CALL KELPRA_ULStartSetDevCfg(ClientHandle handle) {
  return CallReversed<CIDeviceTask>(handle, &CIDeviceTask::Start);
}

int CLIENT_CALL KELPRA_ULStopSetDevCfg(ClientHandle handle) {
  return CallReversed<CIDeviceTask>(handle, &CIDeviceTask::Stop);
}

int CLIENT_CALL KELPRA_ULCloseSetDevCfg(ClientHandle handle) { return CloseObject(handle); }
