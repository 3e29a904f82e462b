#include "platform/login/dir_login.h"

#include "core/base/immortal.h"
#include "core/base/md5.h"
#include "core/net/transaction.h"

namespace platform {

CIDirLogin& CIDirLogin::Instance() { return core::Immortal<CIDirLogin>(); }

bool CIDirLogin::LoginDirSvr(const core::HostPort& server, std::string_view name,
                             std::string_view user, std::string_view password) {
  const core::CAutoLock lock(controlLock_);
  Logout();
  if (thread_.IsHeld()) return false;

  configured_ = {HostText(server.host), server.port};
  request_ = {.name = name, .user = user, .passwordHash = PasswordField(HashPassword(password))};
  socket_ = os::NetCreateUdpSocket();
  return socket_ && thread_.Start([this] { LoginProcess(); });
}

void CIDirLogin::Logout() {
  const core::CAutoLock lock(controlLock_);
  thread_.Stop();
  // A caller inside a callback is the login thread itself, which has yet to send the logout.
  if (thread_.IsHeld()) return;
  socket_ = {};
  request_ = {};
}

void CIDirLogin::Reset() {
  const core::CAutoLock control(controlLock_);
  Logout();
  RegLoginMsg(nullptr, nullptr);
  redirect_ = {};
  sequence_ = 0;
  const std::lock_guard lock(stateLock_);
  state_ = {};
}

CIDirLogin::State CIDirLogin::GetState() const {
  const std::lock_guard lock(stateLock_);
  return state_;
}

int CIDirLogin::CheckLogin(std::string_view user, std::string_view password,
                           const core::HostPort& server) {
  // Unlike the login, the check sends the digest of an empty password too.
  const LoginReqRecord body{.user = user,
                            .passwordHash = PasswordField(core::Md5HexString(password))};
  const auto reply =
      core::TcpTransactHost(server, {kCheckLoginCommand, "", core::AsBytes(body)}, nullptr);
  return reply ? int{reply->result} : CLIENT_FAILED;
}

int CIDirLogin::FreePresetGet(core::DeviceId device, std::uint32_t value,
                              const core::HostPort& server, std::uint32_t& preset) {
  const core::Buffer body = core::Concat(device, value);
  const auto reply =
      core::UdpTransactNew(server, {kFreePresetCommand, "", body, ++sequence_}, nullptr);
  if (!reply) return CLIENT_FAILED;
  if (reply->result != 0) return reply->result;
  const auto answered = core::ReadRecord<std::uint32_t>(reply->body);
  if (!answered) return CLIENT_FAILED;
  preset = *answered;
  return CLIENT_OK;
}

}  // namespace platform
