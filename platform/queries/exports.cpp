#include "core/library/exports.h"

#include "kelpra/queries.h"
#include "platform/queries/queries.h"

using core::CallObject;
using core::CallReversed;
using core::CloseObject;
using core::OpenObject;
using namespace platform;

int CLIENT_CALL KELPRA_OpenAlarmQuery(ClientHandle* handle, uint32_t option1, uint32_t option2) {
  return OpenObject<CIAlarmQuery>(handle, option1, option2);
}

int CLIENT_CALL KELPRA_SetAlarmQueryMsgCB(ClientHandle handle, void* user,
                                          ChannelMsgCallBack callback) {
  return CallObject(handle, &CILoginDirRecv::SetMsgCallBack, user, callback);
}

int CLIENT_CALL KELPRA_SetAlarmQueryDataCB(ClientHandle handle, void* user,
                                           QueryDataCallBack callback) {
  return CallObject(handle, &CILoginDirRecv::SetDataCallBack, user, callback);
}

int CLIENT_CALL KELPRA_SetAlarmQueryCountCB(ClientHandle handle, void* user,
                                            QueryCountCallBack callback) {
  return CallObject(handle, &CILoginDirRecv::SetCountCallBack, user, callback);
}

int CLIENT_CALL KELPRA_StartAlarmQuery(ClientHandle handle, const char (*devIds)[32], int devCount,
                                       const uint32_t* types, int typeCount,
                                       const ClientTime* begin, const ClientTime* end) {
  return CallObject(handle, &CIAlarmQuery::StartAlarmQuery, devIds, devCount, types, typeCount,
                    begin, end);
}

int CLIENT_CALL KELPRA_StopAlarmQuery(ClientHandle handle) {
  return CallObject(handle, &CILoginDirRecv::Stop);
}

int CLIENT_CALL KELPRA_CloseAlarmQuery(ClientHandle handle) { return CloseObject(handle); }

int CLIENT_CALL KELPRA_OpenUsrLogQuery(ClientHandle* handle) {
  return OpenObject<CIUsrLogQuery>(handle);
}

int CLIENT_CALL KELPRA_OpenUsrLogQueryEx(ClientHandle* handle, int32_t, int32_t) {
  return OpenObject<CIUsrLogQuery>(handle);
}

int CLIENT_CALL KELPRA_SetUsrLogMsgCB(ClientHandle handle, void* user,
                                      ChannelMsgCallBack callback) {
  return CallObject(handle, &CILoginDirRecv::SetMsgCallBack, user, callback);
}

int CLIENT_CALL KELPRA_SetUsrLogDataCB(ClientHandle handle, void* user,
                                       QueryDataCallBack callback) {
  return CallObject(handle, &CILoginDirRecv::SetDataCallBack, user, callback);
}

int CLIENT_CALL KELPRA_SetUsrLogCountCB(ClientHandle handle, void* user,
                                        QueryCountCallBack callback) {
  return CallObject(handle, &CILoginDirRecv::SetCountCallBack, user, callback);
}

int CLIENT_CALL KELPRA_StartUsrLogQuery(ClientHandle handle, const uint32_t* types, int typeCount,
                                        const ClientTime* begin, const ClientTime* end) {
  return CallObject(handle, &CIUsrLogQuery::StartUsrLogQuery, types, typeCount, begin, end);
}

int CLIENT_CALL KELPRA_StopUsrLogQuery(ClientHandle handle) {
  return CallReversed<CILoginDirRecv>(handle, &CILoginDirRecv::Stop);
}

int CLIENT_CALL KELPRA_CloseUsrLogQuery(ClientHandle handle) { return CloseObject(handle); }

int CLIENT_CALL KELPRA_VTOpenVehiTrack(ClientHandle* handle) {
  return OpenObject<CIVehiTrack>(handle);
}

int CLIENT_CALL KELPRA_VTSetVTrackMsgCB(ClientHandle handle, void* user,
                                        ChannelMsgCallBack callback) {
  return CallObject(handle, &CILoginDirRecv::SetMsgCallBack, user, callback);
}

int CLIENT_CALL KELPRA_VTSetVTrackDataCB(ClientHandle handle, void* user,
                                         QueryDataCallBack callback) {
  return CallObject(handle, &CILoginDirRecv::SetDataCallBack, user, callback);
}

int CLIENT_CALL KELPRA_VTSetVTrackCountCB(ClientHandle handle, void* user,
                                          QueryCountCallBack callback) {
  return CallObject(handle, &CILoginDirRecv::SetCountCallBack, user, callback);
}

int CLIENT_CALL KELPRA_VTStartVehiTrack(ClientHandle handle, const char* devId,
                                        const ClientTime* begin, const ClientTime* end,
                                        uint32_t param1, uint32_t param2, uint32_t param3) {
  return CallObject(handle, &CIVehiTrack::StartVehiTrack, devId, begin, end, param1, param2,
                    param3);
}

int CLIENT_CALL KELPRA_VTStopVehiTrack(ClientHandle handle) {
  return CallReversed<CILoginDirRecv>(handle, &CILoginDirRecv::Stop);
}

int CLIENT_CALL KELPRA_VTCloseVehiTrack(ClientHandle handle) { return CloseObject(handle); }

int CLIENT_CALL KELPRA_TPOpenTransPortData(ClientHandle* handle) {
  return OpenObject<CITransPort>(handle);
}

int CLIENT_CALL KELPRA_TPSetTransPortMsgCB(ClientHandle handle, void* user,
                                           ChannelMsgCallBack callback) {
  return CallObject(handle, &CILoginDirRecv::SetMsgCallBack, user, callback);
}

int CLIENT_CALL KELPRA_TPSetTransPortDataCB(ClientHandle handle, void* user,
                                            QueryDataCallBack callback) {
  return CallObject(handle, &CILoginDirRecv::SetDataCallBack, user, callback);
}

int CLIENT_CALL KELPRA_TPStartTransPort(ClientHandle handle, const char (*devIds)[32], int devCount,
                                        uint32_t param, const ClientTime* begin,
                                        const ClientTime* end) {
  return CallObject(handle, &CITransPort::StartTransPort, devIds, devCount, param, begin, end);
}

int CLIENT_CALL KELPRA_TPStopTransPort(ClientHandle handle) {
  return CallObject(handle, &CILoginDirRecv::Stop);
}

int CLIENT_CALL KELPRA_TPCloseTransPort(ClientHandle handle) { return CloseObject(handle); }
