#include "core/base/fixed_text.h"
#include "core/library/exports.h"
#include "core/library/scopes.h"
#include "duven.h"
#include "media/media_mgr.h"
#include "stravo/global.h"

using media::CIMediaMgr;

namespace {

const core::LogScope logScope("libstravo");
const core::LibraryScope libraryScope([] { CIMediaMgr::Instance().Destroy(); });

}  // namespace

int CLIENT_CALL STRAVO_Initialize(int flag) {
  return core::Guarded([&] { return CIMediaMgr::Instance().Initialize(flag); });
}

int CLIENT_CALL STRAVO_UnInitialize() {
  return core::Guarded([] { CIMediaMgr::Instance().UnInitialize(); });
}

ClientHandle CLIENT_CALL STRAVO_GetDecHandle(ClientHandle) { return DUVEN_GetDecHandle(); }

int CLIENT_CALL STRAVO_SetSession(const char* session) {
  return core::Guarded([&] { CIMediaMgr::Instance().SetSession(core::BoundedText(session)); });
}

int CLIENT_CALL STRAVO_SetDirSvr(const char* host, int port) {
  return core::Guarded([&] {
    CIMediaMgr::Instance().SetDirSvr(core::BoundedText(host), static_cast<std::uint16_t>(port));
  });
}
