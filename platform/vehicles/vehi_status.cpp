#include "platform/vehicles/vehi_status.h"

#include <optional>

#include "core/net/transaction.h"
#include "platform/login/dir_login.h"

namespace platform {
namespace {

constexpr core::Command kVehiStatus{core::CmdType::kDevice, 13};
constexpr std::uint32_t kPollIntervalMs = 300000;
constexpr std::uint32_t kWakeIntervalMs = 2000;

// The identifiers follow it.
struct StatusRequestHead {
  std::uint32_t count;
  std::uint32_t reserved;
};
static_assert(sizeof(StatusRequestHead) == 8);
static_assert(sizeof(VehiStatusRecord) == 104);

}  // namespace

void CIVehiStatus::SetStatusDevice(std::span<const VehiDeviceId> devices) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(devices.data());
  core::Buffer copy(bytes, bytes + devices.size_bytes());
  const std::lock_guard lock(lock_);
  devices_ = std::move(copy);
}

bool CIVehiStatus::StartVSChan() {
  return thread_.Start([this] { PollProcess(); });
}

void CIVehiStatus::PollProcess() {
  std::optional<core::Deadline> nextPoll;
  do {
    if (nextPoll && !nextPoll->Expired()) continue;
    // A reply too large for memory is one more failed poll, not the end of polling.
    if (core::Guarded([this] { return PollStatus(); }) == CLIENT_OK) {
      nextPoll.emplace(kPollIntervalMs);
    }
  } while (thread_.Pause(kWakeIntervalMs));
}

bool CIVehiStatus::PollStatus() {
  if (Devices().empty()) return false;
  const CIDirLogin& login = CIDirLogin::Instance();
  const os::Event* stop = thread_.StopEvent();
  const os::Socket socket = core::NetConnectHost(login.GetServer(), core::kConnectMs, stop);

  // The list may have changed during a slow connect.
  const core::Buffer devices = Devices();
  if (!socket || devices.empty()) return false;
  const auto count = static_cast<std::uint32_t>(devices.size() / sizeof(VehiDeviceId));
  const core::Buffer body = core::Concat(StatusRequestHead{count}, devices);

  // The reply's result is not looked at: its records are what counts.
  const auto reply = core::TcpTransact(socket, {kVehiStatus, login.GetSession(), body}, stop);
  if (!reply || reply->body.size() / sizeof(VehiStatusRecord) < count) return false;
  const std::uint8_t* records = reply->body.data();
  onStatus_.Call(records, records + count * sizeof(VehiStatusRecord), static_cast<int>(count));
  return true;
}

core::Buffer CIVehiStatus::Devices() const {
  const std::lock_guard lock(lock_);
  return devices_;
}

}  // namespace platform
