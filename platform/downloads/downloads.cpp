#include "platform/downloads/downloads.h"

namespace platform {
namespace {

using core::CmdType;

constexpr core::Command kDevListCommand{CmdType::kDevice, 32};
constexpr core::Command kArmShieldCommand{CmdType::kUser, 3};
constexpr core::Command kAppInfoCommand{CmdType::kUser, 17};
constexpr core::Command kMapTabCommand{CmdType::kUser, 21};
constexpr core::Command kAddMapLineCommand{CmdType::kUser, 25};
constexpr core::Command kUserInfoCommand{CmdType::kUser, 49};
constexpr core::Command kUserTransparentCommand{CmdType::kUser, 50};

using AppInfoRequest = core::FixedText<260>;
constexpr char kAppName[] = "velqa";

constexpr std::uint32_t kZeroWord = 0;

core::Bytes HostBytes(const void* data, std::size_t size) {
  return {static_cast<const std::uint8_t*>(data), size};
}

}  // namespace

CIDownAppInfo::CIDownAppInfo()
    : CIDownload(kAppInfoCommand, core::AsBytes(AppInfoRequest(kAppName))) {}

bool CIDownAppInfo::Parse(core::Buffer body) {
  // The host is told no length and reads a record of the size that it expects.
  body.resize(body.size() + DOWN_APP_INFO_PADDING);
  return NotifyRecords(DownRecords{{DOWN_MSG_RECORD, body}});
}

CIDownDevList::CIDownDevList() : CIDownload(kDevListCommand, core::AsBytes(kZeroWord)) {}

CIDownArmShield::CIDownArmShield() : CIDownload(kArmShieldCommand, {}) {}

CIDownMapTab::CIDownMapTab() : CIDownload(kMapTabCommand, {}) {}

CIAddMapLine::CIAddMapLine(const void* mapLine)
    : CIDownload(kAddMapLineCommand, HostBytes(mapLine, DOWN_MAP_LINE_SIZE)) {}

bool CIAddMapLine::Parse(core::Buffer body) {
  const auto value = core::ReadRecord<std::uint32_t>(body);
  if (value) NotifyNumber(DOWN_MSG_RECORD, *value);
  return value.has_value();
}

CIDownUserInfo::CIDownUserInfo() : CIDownload(kUserInfoCommand, core::AsBytes(kZeroWord)) {}

bool CIDownUserInfo::Parse(core::Buffer body) {
  NotifySections(ParseUserInfo(body));
  return true;
}

CIUserTransparent::CIUserTransparent() : CIDownload(kUserTransparentCommand, {}) {}

bool CIUserTransparent::SetData(const void* data, int length) {
  if (length < 0 || (length > 0 && !data)) return false;
  SetRequestBody(HostBytes(data, length));
  return true;
}

bool CIUserTransparent::Parse(core::Buffer body) {
  NotifyReply(body);
  return true;
}

}  // namespace platform
