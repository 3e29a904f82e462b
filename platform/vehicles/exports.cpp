#include "core/library/exports.h"

#include "kelpra/vehicles.h"
#include "platform/vehicles/subscriptions.h"
#include "platform/vehicles/vehi_status.h"

using core::CallObject;
using core::CloseObject;
using core::OpenObject;
using namespace platform;

namespace {

using DeviceList = std::span<const VehiDeviceId>;

template <class T>
int SetDeviceList(ClientHandle handle, void (T::*method)(DeviceList), const VehiDeviceId* devIds,
                  int count) {
  if (count <= 0) return CallObject(handle, method, DeviceList());
  return devIds ? CallObject(handle, method, DeviceList(devIds, count)) : CLIENT_FAILED;
}

}  // namespace

int CLIENT_CALL KELPRA_VSOpenVehiStatus(ClientHandle* handle) {
  return OpenObject<CIVehiStatus>(handle);
}

int CLIENT_CALL KELPRA_VSSetStatusCB(ClientHandle handle, void* user, VehiStatusCallBack callback) {
  return CallObject(handle, &CIVehiStatus::SetStatusCallBack, user, callback);
}

int CLIENT_CALL KELPRA_VSSetStatusDevice(ClientHandle handle, const VehiDeviceId* devIds,
                                         int count) {
  return SetDeviceList(handle, &CIVehiStatus::SetStatusDevice, devIds, count);
}

int CLIENT_CALL KELPRA_VSStartVSChan(ClientHandle handle) {
  return CallObject(handle, &CIVehiStatus::StartVSChan);
}

int CLIENT_CALL KELPRA_VSStopVSChan(ClientHandle handle) {
  return CallObject(handle, &CIVehiStatus::StopVSChan);
}

int CLIENT_CALL KELPRA_VSCloseVehiStatus(ClientHandle handle) { return CloseObject(handle); }

int CLIENT_CALL KELPRA_VROpenVehiRun(ClientHandle* handle) { return OpenObject<CIVehiRun>(handle); }

int CLIENT_CALL KELPRA_VRSetRunningCB(ClientHandle handle, void* user, RunningCallBack callback) {
  return CallObject(handle, &CIVehiRun::SetRunningCallBack, user, callback);
}

int CLIENT_CALL KELPRA_VRAddDevice(ClientHandle handle, int key, const char* devId) {
  return devId ? CallObject(handle, &CIVehiRun::AddDevice, key, devId) : CLIENT_FAILED;
}

int CLIENT_CALL KELPRA_VRDelDevice(ClientHandle handle, int key) {
  return CallObject(handle, &CIVehiRun::DelDevice, key);
}

int CLIENT_CALL KELPRA_VRStartVRChan(ClientHandle handle) {
  return CallObject(handle, &CISubscribe::StartWork);
}

int CLIENT_CALL KELPRA_VRStopVRChan(ClientHandle handle) {
  return CallObject(handle, &CISubscribe::StopWork);
}

int CLIENT_CALL KELPRA_VRCloseVehiRun(ClientHandle handle) { return CloseObject(handle); }

int CLIENT_CALL KELPRA_VAOpenVehiAlarm(ClientHandle* handle) {
  return OpenObject<CIVehiAlarm>(handle);
}

int CLIENT_CALL KELPRA_VASetAlarmInfoCB(ClientHandle handle, void* user,
                                        AlarmInfoCallBack callback) {
  return CallObject(handle, &CIVehiAlarm::SetAlarmCallBack, user, callback);
}

int CLIENT_CALL KELPRA_VASetAlarmDevice(ClientHandle handle, const VehiDeviceId* devIds,
                                        int count) {
  return SetDeviceList(handle, &CIVehiAlarm::SetAlarmDevice, devIds, count);
}

int CLIENT_CALL KELPRA_VAStartVAChan(ClientHandle handle) { return KELPRA_VRStartVRChan(handle); }

int CLIENT_CALL KELPRA_VAStopVAChan(ClientHandle handle) { return KELPRA_VRStopVRChan(handle); }

int CLIENT_CALL KELPRA_VACloseVehiAlarm(ClientHandle handle) { return CloseObject(handle); }
