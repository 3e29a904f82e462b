#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/wire/cmd_header.h"
#include "core/wire/server_records.h"
#include "kelpra/login.h"

// What the login and the directory server say to each other.
namespace platform {

inline constexpr core::Command kLoginCommand{core::CmdType::kLogin, 1};
inline constexpr core::Command kLogoutCommand{core::CmdType::kLogin, 3};
inline constexpr core::Command kKeepAliveCommand{core::CmdType::kLogin, 5};
inline constexpr core::Command kCheckLoginCommand{core::CmdType::kLogin, 19};
inline constexpr core::Command kFreePresetCommand{core::CmdType::kDevice, 48};

inline constexpr std::string_view LOGIN_CLIENT_VERSION = "V3.0.1.2 120109";
inline constexpr std::uint8_t LOGIN_RESULT_REDIRECT = 8;

using Session = core::FixedText<KELPRA_SESSION_SIZE>;
using PasswordField = core::FixedText<256>;

// A password as it travels: its MD5 digest in lowercase hexadecimal, but an empty one stays empty.
std::string HashPassword(std::string_view password);

struct LoginReqRecord {
  core::FixedText<64> version = LOGIN_CLIENT_VERSION;
  core::FixedText<32> name;
  core::FixedText<32> user;
  PasswordField passwordHash;
  std::uint32_t alwaysOne = 1;
  std::uint8_t reserved[32] = {};
};
static_assert(sizeof(LoginReqRecord) == 420);

// The body of an answer that accepts or redirects. A redirect goes on with a ServerAddrRecord.
struct LoginReplyRecord {
  std::uint32_t reserved;
  Session session;
};
static_assert(sizeof(LoginReplyRecord) == 44);

struct LoginReply {
  int code;         // for the host, unless this is a redirect
  Session session;  // of an acceptance or a redirect
  std::optional<core::ServerAddrRecord> redirect;
};

// Nothing when the datagram is no login answer, or lacks the fields that its result needs.
std::optional<LoginReply> ParseLoginReply(core::Bytes datagram);

// A datagram that the server sends of its own accord.
struct Notice {
  enum class Effect {
    kNone,
    kUnknown,
    kDevicesChanged,
    kDropped,    // the login is gone, and may be made again
    kLoggedOff,  // the login is gone for good
  };

  std::uint16_t command;
  Effect effect;
  int code = 0;                           // for the host
  std::optional<core::CmdHeader> answer;  // what the server expects back
};

// Nothing when the datagram is malformed or of another type.
std::optional<Notice> ParseNotice(core::Bytes datagram);

}  // namespace platform
