#include "core/library/exports.h"

#include "kelpra/downloads.h"
#include "platform/downloads/downloads.h"

using core::CallObject;
using core::CloseObject;
using core::OpenObject;
using core::RefuseOpen;
using namespace platform;

int CLIENT_CALL KELPRA_DOWNOpenAppInfo(ClientHandle* handle) {
  return OpenObject<CIDownAppInfo>(handle);
}

int CLIENT_CALL KELPRA_DOWNRegAppInfoCB(ClientHandle handle, void* user, DownMsgCallBack callback) {
  return CallObject(handle, &CIDownload::SetMsgCallBack, user, callback);
}

int CLIENT_CALL KELPRA_DOWNStartAppInfo(ClientHandle handle) {
  return CallObject(handle, &CIDownload::Start);
}

int CLIENT_CALL KELPRA_DOWNStopAppInfo(ClientHandle handle) {
  return CallObject(handle, &CIDownload::Stop);
}

int CLIENT_CALL KELPRA_DOWNCloseAppInfo(ClientHandle handle) { return CloseObject(handle); }

int CLIENT_CALL KELPRA_DEVOpenDevDownEx(ClientHandle* handle) {
  return OpenObject<CIDownDevList>(handle);
}

int CLIENT_CALL KELPRA_DEVRegDevDownCBEx(ClientHandle handle, void* user,
                                         DownMsgCallBack callback) {
  return CallObject(handle, &CIDownload::SetMsgCallBack, user, callback);
}

int CLIENT_CALL KELPRA_DEVStartDevDownEx(ClientHandle handle, int32_t, int32_t) {
  return CallObject(handle, &CIDownload::Start);
}

int CLIENT_CALL KELPRA_DEVStopDevDownEx(ClientHandle handle) {
  return CallObject(handle, &CIDownload::Stop);
}

int CLIENT_CALL KELPRA_DEVCloseDevDownEx(ClientHandle handle) { return CloseObject(handle); }

int CLIENT_CALL KELPRA_DEVOpenArmShieldDown(ClientHandle* handle) {
  return OpenObject<CIDownArmShield>(handle);
}

int CLIENT_CALL KELPRA_DEVRegArmShieldDownCB(ClientHandle handle, void* user,
                                             DownMsgCallBack callback) {
  return CallObject(handle, &CIDownload::SetMsgCallBack, user, callback);
}

int CLIENT_CALL KELPRA_DEVStartArmShieldDown(ClientHandle handle) {
  return CallObject(handle, &CIDownload::Start);
}

int CLIENT_CALL KELPRA_DEVStopArmShieldDown(ClientHandle handle) {
  return CallObject(handle, &CIDownload::Stop);
}

int CLIENT_CALL KELPRA_DEVCloseArmShieldDown(ClientHandle handle) { return CloseObject(handle); }

int CLIENT_CALL KELPRA_DEVOpenMapTabDown(ClientHandle* handle) {
  return OpenObject<CIDownMapTab>(handle);
}

int CLIENT_CALL KELPRA_DEVRegMapTabDownCB(ClientHandle handle, void* user,
                                          DownMsgCallBack callback) {
  return CallObject(handle, &CIDownload::SetMsgCallBack, user, callback);
}

int CLIENT_CALL KELPRA_DEVStartMapTabDown(ClientHandle handle) {
  return CallObject(handle, &CIDownload::Start);
}

int CLIENT_CALL KELPRA_DEVStopMapTabDown(ClientHandle handle) {
  return CallObject(handle, &CIDownload::Stop);
}

int CLIENT_CALL KELPRA_DEVCloseMapTabDown(ClientHandle handle) { return CloseObject(handle); }

int CLIENT_CALL KELPRA_DEVOpenUserInfoDown(ClientHandle* handle) {
  return OpenObject<CIDownUserInfo>(handle);
}

int CLIENT_CALL KELPRA_DEVRegUserInfoDownCB(ClientHandle handle, void* user,
                                            DownSectionCallBack callback) {
  return CallObject(handle, &CIDownload::SetSectionCallBack, user, callback);
}

int CLIENT_CALL KELPRA_DEVSetUserInfoConfigDown(ClientHandle handle, uint32_t config) {
  return CallObject(handle, &CIDownUserInfo::SetConfig, config);
}

int CLIENT_CALL KELPRA_DEVStartUserInfoDown(ClientHandle handle) {
  return CallObject(handle, &CIDownload::Start);
}

int CLIENT_CALL KELPRA_DEVStopUserInfoDown(ClientHandle handle) {
  return CallObject(handle, &CIDownload::Stop);
}

int CLIENT_CALL KELPRA_DEVCloseUserInfoDown(ClientHandle handle) { return CloseObject(handle); }

int CLIENT_CALL KELPRA_OpenUserTransparent(ClientHandle* handle) {
  return OpenObject<CIUserTransparent>(handle);
}

int CLIENT_CALL KELPRA_RegUserTransparentCB(ClientHandle handle, void* user,
                                            DownDataCallBack callback) {
  return CallObject(handle, &CIDownload::SetDataCallBack, user, callback);
}

int CLIENT_CALL KELPRA_SetUserTransData(ClientHandle handle, const void* data, int length) {
  return CallObject(handle, &CIUserTransparent::SetData, data, length);
}

int CLIENT_CALL KELPRA_StartUserTransparent(ClientHandle handle) {
  return CallObject(handle, &CIDownload::Start);
}

int CLIENT_CALL KELPRA_StopUserTransparent(ClientHandle handle) {
  return CallObject(handle, &CIDownload::Stop);
}

int CLIENT_CALL KELPRA_CloseUserTransparent(ClientHandle handle) { return CloseObject(handle); }

int CLIENT_CALL KELPRA_CMDAddMapLine(const void* mapLine, void* user, DownMsgCallBack callback,
                                     ClientHandle* handle) {
  if (!mapLine || OpenObject<CIAddMapLine>(handle, mapLine) != CLIENT_OK) return RefuseOpen(handle);
  // The host has its handle before the first callback can come.
  CallObject(*handle, &CIDownload::SetMsgCallBack, user, callback);
  if (CallObject(*handle, &CIDownload::Start) == CLIENT_OK) return CLIENT_OK;
  CloseObject(*handle);
  return RefuseOpen(handle);
}

int CLIENT_CALL KELPRA_CMDReleaseHandle(ClientHandle handle) { return CloseObject(handle); }
