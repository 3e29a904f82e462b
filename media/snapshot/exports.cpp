#include "core/library/exports.h"

#include "media/snapshot/io_snapshot.h"
#include "stravo/snapshot.h"

using core::CallObject;
using media::CIOSnapshot;

int CLIENT_CALL STRAVO_SNOpenSnapshot(ClientHandle* snapshot, const char* deviceId, int channel) {
  return core::OpenObject<CIOSnapshot>(snapshot, core::BoundedText(deviceId), channel);
}

int CLIENT_CALL STRAVO_SNSetSnapDataCB(ClientHandle snapshot, void* user,
                                       SnapDataCallBack callback) {
  return CallObject(snapshot, &CIOSnapshot::SetSnapDataCB, user, callback);
}

int CLIENT_CALL STRAVO_SNStartSnapshot(ClientHandle snapshot) {
  return CallObject(snapshot, &CIOSnapshot::StartSnapshot);
}

int CLIENT_CALL STRAVO_SNStopSnapshot(ClientHandle snapshot) {
  return CallObject(snapshot, &CIOSnapshot::Stop);
}
