#pragma once

#include <map>
#include <mutex>
#include <span>
#include <vector>

#include "core/library/exports.h"
#include "core/sync/host_callback.h"
#include "kelpra/vehicles.h"
#include "mirrel.h"

namespace platform {

// Owns one subscription in libmirrel. The public functions, here and in the derived classes, are
// for the host's threads; OnSubsData runs on libmirrel's.
class CISubscribe : public core::HostObject {
 public:
  // Both give libmirrel's result.
  int StartWork() { return MIRREL_StartWork(handle_); }
  int StopWork() { return MIRREL_StopWork(handle_); }

  void OnClose() override;

 protected:
  explicit CISubscribe(int type);

  void SetDevices(const std::vector<SubsDevRecord>& records) const;

 private:
  static void CLIENT_CALL DoSubsData(ClientValue value1, ClientValue value2, ClientValue value3,
                                     void* user);
  virtual void OnSubsData(ClientValue value1, ClientValue value2) = 0;

  ClientHandle handle_ = 0;
};

// The running data of devices that the host adds and deletes one by one.
class CIVehiRun final : public CISubscribe {
 public:
  CIVehiRun() : CISubscribe(MIRREL_TYPE_RUNNING) {}

  void SetRunningCallBack(void* user, RunningCallBack callback) { onRunning_.Set(user, callback); }
  // False when the key is present already, or absent.
  bool AddDevice(int key, const char* devId);
  bool DelDevice(int key);

  void OnClose() override;

 private:
  void OnSubsData(ClientValue value1, ClientValue) override { onRunning_.Call(value1); }
  void RebuildDevice() const;

  core::HostCallback<RunningCallBack> onRunning_;
  std::mutex lock_;
  std::map<int, SubsDevRecord> devices_;
};

// The alarms of a list of devices.
class CIVehiAlarm final : public CISubscribe {
 public:
  CIVehiAlarm() : CISubscribe(MIRREL_TYPE_ALARM) {}

  void SetAlarmCallBack(void* user, AlarmInfoCallBack callback) { onAlarm_.Set(user, callback); }
  void SetAlarmDevice(std::span<const VehiDeviceId> devices);

 private:
  void OnSubsData(ClientValue value1, ClientValue value2) override {
    onAlarm_.Call(value1, value2);
  }

  core::HostCallback<AlarmInfoCallBack> onAlarm_;
};

}  // namespace platform
