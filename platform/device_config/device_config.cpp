#include "platform/device_config/device_config.h"

#include "platform/login/dir_login.h"

namespace platform {
namespace {

constexpr std::uint32_t kConfigData = 16;

}  // namespace

CILoginDataRecv::CILoginDataRecv() : CIDataRecv(CIDirLogin::Instance()) {}

CIGetDevCfg::CIGetDevCfg(const char* deviceId) {
  SetRequest(core::BoundedText(deviceId, sizeof(core::DeviceId)), core::STREAM_REQ_GET_DEV_CFG);
}

void CIGetDevCfg::OnRecvData(const core::DataFrame& frame) {
  if (frame.words.kind != kConfigData) return;
  NotifyData(reinterpret_cast<ClientValue>(frame.data.data()), frame.data.size(),
             frame.words.value);
}

}  // namespace platform
