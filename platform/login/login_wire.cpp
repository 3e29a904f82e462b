#include "platform/login/login_wire.h"

#include <algorithm>

#include "core/base/md5.h"

namespace platform {
namespace {

using enum Notice::Effect;

constexpr Notice kNotices[] = {
    {kKeepAliveCommand.code, kNone},
    // Command 6 is not the answer to a keep-alive: it means that the server has dropped the login.
    {6, kDropped, GPS_LOGIN_FAILED},
    {7, kLoggedOff, GPS_LOGIN_NOTICE_7},
    {11, kLoggedOff, GPS_LOGIN_NOTICE_11},
    {13, kDevicesChanged, DEV_CHANGE_LIST},
    {15, kLoggedOff, GPS_LOGIN_NOTICE_15},
    {17, kLoggedOff, GPS_LOGIN_NOTICE_17},
};

struct LoginResult {
  std::uint8_t result;
  int code;
};

constexpr LoginResult kLoginResults[] = {
    {0, GPS_LOGIN_SUC},   {1, GPS_LOGIN_ERR_1}, {2, GPS_LOGIN_ERR_2},
    {4, GPS_LOGIN_ERR_4}, {6, GPS_LOGIN_ERR_6}, {9, GPS_LOGIN_ERR_9},
};

int ToLoginCode(std::uint8_t result) {
  const auto found = std::ranges::find(kLoginResults, result, &LoginResult::result);
  return found == std::end(kLoginResults) ? GPS_LOGIN_FAILED : found->code;
}

}  // namespace

std::string HashPassword(std::string_view password) {
  return password.empty() ? std::string() : core::Md5HexString(password);
}

std::optional<LoginReply> ParseLoginReply(core::Bytes datagram) {
  const auto header = core::CheckCmdReply(datagram, kLoginCommand);
  if (!header) return std::nullopt;
  LoginReply reply{ToLoginCode(header->result)};
  const bool redirects = header->result == LOGIN_RESULT_REDIRECT;
  if (reply.code != GPS_LOGIN_SUC && !redirects) return reply;

  core::Bytes body = datagram.subspan(sizeof(core::CmdHeader));
  const auto record = core::TakeRecord<LoginReplyRecord>(body);
  if (!record) return std::nullopt;
  // The server may fill the field; our copy keeps room for a terminator.
  reply.session.assign(record->session.view());
  if (!redirects) return reply;

  reply.redirect = core::ReadRecord<core::ServerAddrRecord>(body);
  if (!reply.redirect) return std::nullopt;
  return reply;
}

std::optional<Notice> ParseNotice(core::Bytes datagram) {
  const auto header = core::CheckCmdPacket(datagram);
  if (!header || header->type != core::CmdType::kLogin) return std::nullopt;
  const auto known = std::ranges::find(kNotices, header->code, &Notice::command);
  if (known == std::end(kNotices)) return Notice{header->code, kUnknown};

  Notice notice = *known;
  if (notice.effect == kLoggedOff || notice.effect == kDevicesChanged) {
    notice.answer = header;
    notice.answer->code = header->command().Reply().code;
    notice.answer->totalLength = sizeof(core::CmdHeader);
  }
  return notice;
}

}  // namespace platform
