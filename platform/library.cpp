// Loading, unloading, and the exports that belong to no family.
#include <algorithm>
#include <atomic>

#include "core/base/fixed_text.h"
#include "core/base/md5.h"
#include "core/library/exports.h"
#include "core/library/scopes.h"
#include "kelpra/login.h"
#include "mirrel.h"
#include "platform/commands/channel.h"
#include "platform/login/dev_change.h"
#include "platform/login/dir_login.h"
#include "platform/reconnect_count.h"
#include "stravo.h"

namespace platform {
namespace {

constexpr int kStravoFlag = 0;
constexpr int kMirrelFlag = 1;

std::atomic<int> g_reconnectCount = 2;

int UnInitialize() {
  CIDirLogin::Instance().Reset();
  CIDevChange::Instance().SetCallBack(nullptr, nullptr);
  STRAVO_UnInitialize();
  return MIRREL_UnInitialize();
}

void OnUnload() {
  CIMCChannel::Instance().StopWork();
  UnInitialize();
}

const core::LogScope g_log("libkelpra");
const core::NetScope g_net;
const core::LibraryScope g_library(OnUnload);

}  // namespace

int ReconnectCount() { return g_reconnectCount; }

}  // namespace platform

int CLIENT_CALL KELPRA_Initialize() {
  STRAVO_Initialize(platform::kStravoFlag);
  MIRREL_Initialize(platform::kMirrelFlag);
  return CLIENT_OK;
}

int CLIENT_CALL KELPRA_UnInitialize() { return core::Guarded(platform::UnInitialize); }

int CLIENT_CALL KELPRA_SetRecntCount(int count) {
  platform::g_reconnectCount = std::clamp(count, 1, platform::kMaxReconnectCount);
  return count;
}

int CLIENT_CALL KELPRA_Md5Encrypt(const char* text, char* digest, uint32_t size) {
  if (!digest || size < KELPRA_MD5_TEXT_SIZE) return CLIENT_FAILED;
  return core::Guarded([&] {
    std::copy_n(core::Md5HexString(core::BoundedText(text)).c_str(), KELPRA_MD5_TEXT_SIZE, digest);
  });
}
