#include "core/library/exports.h"
#include "media/object/io_base.h"
#include "stravo/media.h"

using media::CIOBase;

namespace {

int SetRealServer(ClientHandle handle, const char* host, int port) {
  return core::CallObject(handle, &CIOBase::SetRealServer, core::BoundedText(host),
                          static_cast<std::uint16_t>(port));
}

int GetFlowRate(ClientHandle handle, std::uint32_t* rate) {
  if (!rate) return CLIENT_FAILED;
  return core::WithObject<CIOBase>(handle, [&](CIOBase& object) { *rate = object.GetFlowRate(); });
}

}  // namespace

#define EXPORT_SET_REAL_SERVER(name)                                                   \
  int CLIENT_CALL name(ClientHandle handle, const char* host, int port, ClientValue) { \
    return SetRealServer(handle, host, port);                                          \
  }

#define EXPORT_SET_MSG_CALLBACK(name)                                                \
  int CLIENT_CALL name(ClientHandle handle, void* user, MediaMsgCallBack callback) { \
    return core::CallObject(handle, &CIOBase::SetMsgCallBack, user, callback);       \
  }

#define EXPORT_CLOSE(name, resultForNull)                        \
  int CLIENT_CALL name(ClientHandle handle) {                    \
    return handle ? core::CloseObject(handle) : (resultForNull); \
  }

EXPORT_SET_REAL_SERVER(STRAVO_SetRealServer)
EXPORT_SET_REAL_SERVER(STRAVO_RASetRealServer)
EXPORT_SET_REAL_SERVER(STRAVO_TBSetRealServer)
EXPORT_SET_REAL_SERVER(STRAVO_BCSetRealServer)
EXPORT_SET_REAL_SERVER(STRAVO_SNSetRealServer)
EXPORT_SET_REAL_SERVER(STRAVO_PBSetRealServer)

EXPORT_SET_MSG_CALLBACK(STRAVO_SetRealMsgCallBack)
EXPORT_SET_MSG_CALLBACK(STRAVO_RASetRAudioMsgCallBack)
EXPORT_SET_MSG_CALLBACK(STRAVO_TBSetTalkbackMsgCallBack)
EXPORT_SET_MSG_CALLBACK(STRAVO_BCSetBroadcastMsgCallBack)
EXPORT_SET_MSG_CALLBACK(STRAVO_SNSetSnapMsgCB)
EXPORT_SET_MSG_CALLBACK(STRAVO_PBSetPlayMsgCallBack)

EXPORT_CLOSE(STRAVO_CloseRealPlay, CLIENT_OK)
EXPORT_CLOSE(STRAVO_RACloseRealAudio, CLIENT_OK)
EXPORT_CLOSE(STRAVO_TBCloseTalkback, CLIENT_OK)
EXPORT_CLOSE(STRAVO_SNCloseSnapshot, CLIENT_OK)
EXPORT_CLOSE(STRAVO_PBClosePlayback, CLIENT_OK)
EXPORT_CLOSE(STRAVO_BCCloseBroadcast, CLIENT_FAILED)

int CLIENT_CALL STRAVO_SetRealDataCallBack(ClientHandle handle, void* user,
                                           MediaDataCallBack callback) {
  return core::CallObject(handle, &CIOBase::SetRealDataCallBack, user, callback);
}

int CLIENT_CALL STRAVO_GetFlowRate(ClientHandle handle, uint32_t* rate) {
  return GetFlowRate(handle, rate);
}

int CLIENT_CALL STRAVO_PBGetFlowRate(ClientHandle handle, uint32_t* rate) {
  return GetFlowRate(handle, rate);
}
