#include "core/library/exports.h"

#include <algorithm>

#include "kelpra/login.h"
#include "platform/login/dev_change.h"
#include "platform/login/dir_login.h"
#include "stravo.h"

using core::BoundedText;
using core::Guarded;
using platform::CIDevChange;
using platform::CIDirLogin;

namespace {

core::HostPort ToServer(const char* host, int port) {
  return {std::string(BoundedText(host)), static_cast<std::uint16_t>(port)};
}

}  // namespace

int CLIENT_CALL KELPRA_RegLoginMsg(void* user, LoginMsgCallBack callback) {
  return Guarded([&] { CIDirLogin::Instance().RegLoginMsg(user, callback); });
}

int CLIENT_CALL KELPRA_DEVDeviceChangeCB(void* user, DevChangeCallBack callback) {
  return Guarded([&] { CIDevChange::Instance().SetCallBack(user, callback); });
}

int CLIENT_CALL KELPRA_LoginDirSvr(const char* host, int port, const char* name, const char* user,
                                   const char* password, uint32_t /*extra*/) {
  return Guarded([&] {
    const core::HostPort server = ToServer(host, port);
    STRAVO_SetDirSvr(server.host.c_str(), port);
    return CIDirLogin::Instance().LoginDirSvr(server, BoundedText(name), BoundedText(user),
                                              BoundedText(password));
  });
}

int CLIENT_CALL KELPRA_LogoutDirSvr() {
  return Guarded([] { CIDirLogin::Instance().Logout(); });
}

int CLIENT_CALL KELPRA_GetSession(char* session, int size) {
  if (!session || size < 0) return CLIENT_FAILED;
  return Guarded([&] {
    const std::size_t length = CIDirLogin::Instance().GetSession().copy(session, size);
    std::fill(session + length, session + size, '\0');
  });
}

int CLIENT_CALL KELPRA_CheckLogin(const char* user, const char* password, const char* host,
                                  int port) {
  return Guarded([&] {
    return CIDirLogin::CheckLogin(BoundedText(user), BoundedText(password), ToServer(host, port));
  });
}

int CLIENT_CALL KELPRA_FreePresetGet(const char* devId, uint32_t value, const char* host, int port,
                                     uint32_t* preset) {
  if (!preset) return CLIENT_FAILED;
  return Guarded([&] {
    const core::DeviceId device = BoundedText(devId, sizeof device);
    return CIDirLogin::Instance().FreePresetGet(device, value, ToServer(host, port), *preset);
  });
}
