#include "core/library/exports.h"

#include "kelpra/commands.h"
#include "platform/commands/channel.h"
#include "platform/commands/device_commands.h"
#include "platform/commands/user_commands.h"

using namespace platform;

namespace {

// Where a command's outcome goes; by default to the channel's callback.
struct Report {
  void* user = nullptr;
  MCMsgCallBack callback = nullptr;
  ClientHandle* handle = nullptr;
};

template <class Request, class... Arguments>
int Send(const Report& report, Arguments... arguments) noexcept {
  return core::Guarded([&] {
    const CIMCChannel::Request request = std::make_shared<Request>(arguments...);
    request->SetCallBack(report.user, report.callback);
    return CIMCChannel::Instance().SendRequest(request, report.handle);
  });
}

}  // namespace

int CLIENT_CALL KELPRA_MCStartWork() {
  return core::Guarded([] { return CIMCChannel::Instance().StartWork(); });
}

int CLIENT_CALL KELPRA_MCStopWork() {
  return core::Guarded([] { CIMCChannel::Instance().StopWork(); });
}

int CLIENT_CALL KELPRA_MCRegMsgCB(void* user, MCMsgCallBack callback) {
  return core::Guarded([&] { CIMCChannel::Instance().RegMsgCB(user, callback); });
}

int CLIENT_CALL KELPRA_MCReleaseMsg(MCMessage* message) {
  return core::Guarded([&] { CIMCChannel::Instance().ReleaseMsg(message); });
}

int CLIENT_CALL KELPRA_MCReleaseHandle(ClientHandle request) {
  return core::Guarded([&] { CIMCChannel::Instance().ReleaseHandle(request); });
}

int CLIENT_CALL KELPRA_MCSendSMS(const char* devId, uint32_t value, const char* text1,
                                 const char* text2) {
  return Send<CIMCSendSMS>({}, devId, value, text1, text2);
}

int CLIENT_CALL KELPRA_MCSendText(const char* devId, const char* text, void* user,
                                  MCMsgCallBack callback) {
  return Send<CIMCSendText>({user, callback}, devId, text);
}

int CLIENT_CALL KELPRA_MCSendCtrl(const char* devId, uint32_t value, const char* text,
                                  const char* password) {
  return Send<CIMCSendCtrl>({}, devId, value, text, password);
}

int CLIENT_CALL KELPRA_MCSendPtz(const char* devId, uint32_t p1, uint32_t p2, uint32_t p3,
                                 uint32_t p4, void* user, MCMsgCallBack callback) {
  return Send<CIMCSendPtz>({user, callback}, devId, p1, p2, p3, p4);
}

int CLIENT_CALL KELPRA_MCReadDevStatus(const char* devId, void* user, MCMsgCallBack callback) {
  return Send<CIMCReadDevStatus>({user, callback}, devId);
}

int CLIENT_CALL KELPRA_MCSetGpsInterval(const char* devId, uint32_t p1, uint32_t p2, uint32_t p3,
                                        uint32_t p4) {
  return Send<CIMCSetGpsInterval>({}, devId, p1, p2, p3, p4);
}

int CLIENT_CALL KELPRA_MCReadMotionParam(const char* devId, uint32_t value, void* user,
                                         MCMsgCallBack callback, ClientHandle* request) {
  return Send<CIMCReadMotionParam>({user, callback, request}, devId, value);
}

int CLIENT_CALL KELPRA_MCSetMotionParam(const char* devId, uint32_t value, const void* param,
                                        void* user, MCMsgCallBack callback, ClientHandle* request) {
  return Send<CIMCSetMotionParam>({user, callback, request}, devId, value, param);
}

int CLIENT_CALL KELPRA_MCReadNetFlowStatistics(const char* devId, void* user,
                                               MCMsgCallBack callback, ClientHandle* request) {
  return Send<CIMCReadNetFlowStatistics>({user, callback, request}, devId);
}

int CLIENT_CALL KELPRA_MCSetNetFlowParam(const char* devId, const void* param, void* user,
                                         MCMsgCallBack callback, ClientHandle* request) {
  return Send<CIMCSetNetFlowParam>({user, callback, request}, devId, param);
}

int CLIENT_CALL KELPRA_MCClearNetFlowStatistics(const char* devId, void* user,
                                                MCMsgCallBack callback, ClientHandle* request) {
  return Send<CIMCClearNetFlowStatistics>({user, callback, request}, devId);
}

int CLIENT_CALL KELPRA_MCAdjustNetFlowStatistics(const char* devId, uint32_t value, void* user,
                                                 MCMsgCallBack callback, ClientHandle* request) {
  return Send<CIMCAdjustNetFlowStatistics>({user, callback, request}, devId, value);
}

int CLIENT_CALL KELPRA_MCSendDispatchCommand(const char* devId, const void* command, void* user,
                                             MCMsgCallBack callback, ClientHandle* request) {
  return Send<CIMCSendDispatchCommand>({user, callback, request}, devId, command);
}

int CLIENT_CALL KELPRA_MCSendCfg(const char* devId, const void* data, int length, uint32_t value,
                                 void* user, MCMsgCallBack callback, ClientHandle* request) {
  return Send<CIMCSendCfg>({user, callback, request}, devId, data, length, value);
}

int CLIENT_CALL KELPRA_MCGetCfg(const char* devId, uint32_t value, void* user,
                                MCMsgCallBack callback, ClientHandle* request) {
  return Send<CIMCGetCfg>({user, callback, request}, devId, value);
}

int CLIENT_CALL KELPRA_MCSetParam(const char* devId, uint32_t value, const void* data, void* user,
                                  MCMsgCallBack callback, ClientHandle* request) {
  return Send<CIMCSetParam>({user, callback, request}, devId, value, data);
}

int CLIENT_CALL KELPRA_MCGetParam(const char* devId, uint32_t value, void* user,
                                  MCMsgCallBack callback, ClientHandle* request) {
  return Send<CIMCGetParam>({user, callback, request}, devId, value);
}

int CLIENT_CALL KELPRA_MCTransparentConfig(const char* devId, uint32_t value, const void* data,
                                           void* user, MCMsgCallBack callback,
                                           ClientHandle* request) {
  return Send<CIMCTransparentConfig>({user, callback, request}, devId, value, data);
}

int CLIENT_CALL KELPRA_MCFreePresetGet(const char* devId, uint32_t value, void* user,
                                       MCMsgCallBack callback, ClientHandle* request) {
  return Send<CIMCFreePresetGet>({user, callback, request}, devId, value);
}

int CLIENT_CALL KELPRA_MCSetVideoColor(const char* devId, uint32_t value, const void* color,
                                       void* user, MCMsgCallBack callback, ClientHandle* request) {
  return Send<CIMCSetVideoColor>({user, callback, request}, devId, value, color);
}

int CLIENT_CALL KELPRA_MCGetVideoColor(const char* devId, uint32_t value, void* user,
                                       MCMsgCallBack callback, ClientHandle* request) {
  return Send<CIMCGetVideoColor>({user, callback, request}, devId, value);
}

int CLIENT_CALL KELPRA_MCGetLastestSnapshot(const char* devId, uint32_t value, void* user,
                                            MCMsgCallBack callback, ClientHandle* request) {
  return Send<CIMCGetLastestSnapshot>({user, callback, request}, devId, value);
}

int CLIENT_CALL KELPRA_MCSetDevFixGPS(const void* record, void* user, MCMsgCallBack callback,
                                      ClientHandle* request) {
  return Send<CIMCSetDevFixGPS>({user, callback, request}, record);
}

int CLIENT_CALL KELPRA_MCChangeUsrPwd(const char* password1, const char* password2, void* user,
                                      MCMsgCallBack callback, ClientHandle* request) {
  return Send<CIMCChangeUsrPwd>({user, callback, request}, password1, password2);
}

int CLIENT_CALL KELPRA_MCCheckCtrlUsr(const char* name, const char* password) {
  return Send<CIMCCheckCtrlUsr>({}, name, password);
}

int CLIENT_CALL KELPRA_MCSetUsrAlarmShield(const uint32_t* alarms, int count, void* user,
                                           MCMsgCallBack callback, ClientHandle* request) {
  return Send<CIMCSetUsrAlarmShield>({user, callback, request}, alarms, count);
}

int CLIENT_CALL KELPRA_MCAddMapMarker(const void* marker, void* user, MCMsgCallBack callback,
                                      ClientHandle* request) {
  return Send<CIMCAddMapMarker>({user, callback, request}, marker);
}

int CLIENT_CALL KELPRA_MCAddMapMarkerInfo(const void* info, void* user, MCMsgCallBack callback,
                                          ClientHandle* request) {
  return Send<CIMCAddMapMarkerInfo>({user, callback, request}, info);
}

int CLIENT_CALL KELPRA_MCDelMapMarker(uint32_t markerId, void* user, MCMsgCallBack callback,
                                      ClientHandle* request) {
  return Send<CIMCDelMapMarker>({user, callback, request}, markerId);
}

int CLIENT_CALL KELPRA_MCSetUsrMapConfig(const void* config, void* user, MCMsgCallBack callback,
                                         ClientHandle* request) {
  return Send<CIMCSetUsrMapConfig>({user, callback, request}, config);
}
