#pragma once

#include <string>

#include "sim/platform.h"

namespace sim {

inline constexpr Route kLogin{1, 1};
inline constexpr Route kLogout{1, 3};
inline constexpr Route kKeepAlive{1, 5};
inline constexpr Route kLoginCheck{1, 19};

inline constexpr std::uint8_t kRedirectResult = 8;

// Makes the directory server accept every login, with this session, and every login check, and
// answer the keep-alives.
void ServeLogin(Platform& platform, const std::string& session);

// The bodies of the login answers with result 0 and with kRedirectResult.
Bytes LoginBody(const std::string& session);
Bytes RedirectBody(const std::string& session, const ServerAddress& target);

}  // namespace sim
