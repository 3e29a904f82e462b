#include "platform/vehicles/subscriptions.h"

#include "core/base/fixed_text.h"
#include "platform/login/dir_login.h"

namespace platform {
namespace {

static_assert(sizeof(SubsDevRecord) == 36);

SubsDevRecord ToRecord(const char* devId) {
  SubsDevRecord record{};
  const std::string_view text = core::BoundedText(devId, sizeof record.deviceId - 1);
  text.copy(record.deviceId, text.size());
  return record;
}

}  // namespace

CISubscribe::CISubscribe(int type) {
  const core::HostPort server = CIDirLogin::Instance().GetServer();
  MIRREL_OpenSubscribe(&handle_, type);
  MIRREL_SetSubsServer(handle_, server.host.c_str(), server.port);
  MIRREL_SetSubsDataCB(handle_, this, DoSubsData);
}

void CISubscribe::OnClose() {
  if (handle_) MIRREL_CloseSubscribe(handle_);
}

void CISubscribe::SetDevices(const std::vector<SubsDevRecord>& records) const {
  MIRREL_SetSubsDevice(handle_, records.empty() ? nullptr : records.data(),
                       static_cast<int>(records.size()));
}

void CLIENT_CALL CISubscribe::DoSubsData(ClientValue value1, ClientValue value2,
                                         ClientValue /*value3*/, void* user) {
  static_cast<CISubscribe*>(user)->OnSubsData(value1, value2);
}

bool CIVehiRun::AddDevice(int key, const char* devId) {
  const std::lock_guard lock(lock_);
  if (!devices_.try_emplace(key, ToRecord(devId)).second) return false;
  RebuildDevice();
  return true;
}

bool CIVehiRun::DelDevice(int key) {
  const std::lock_guard lock(lock_);
  if (devices_.erase(key) == 0) return false;
  RebuildDevice();
  return true;
}

void CIVehiRun::OnClose() {
  StopWork();
  CISubscribe::OnClose();
}

void CIVehiRun::RebuildDevice() const {
  std::vector<SubsDevRecord> records;
  records.reserve(devices_.size());
  for (const auto& [key, record] : devices_) records.push_back(record);
  SetDevices(records);
}

void CIVehiAlarm::SetAlarmDevice(std::span<const VehiDeviceId> devices) {
  std::vector<SubsDevRecord> records;
  records.reserve(devices.size());
  for (const VehiDeviceId& devId : devices) records.push_back(ToRecord(devId));
  SetDevices(records);
}

}  // namespace platform
