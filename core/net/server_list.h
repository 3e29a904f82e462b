#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/os/socket.h"
#include "core/wire/server_records.h"

namespace core {

// How long each address of a list may take to connect.
inline constexpr std::uint32_t kAddressConnectMs = 5000;

// A server's address texts in the order in which they are tried: ip, ip2, host. The preferred one
// has answered before, so it moves to the front.
std::vector<std::string> BuildServerList(const ServerAddrRecord& server,
                                         std::string_view preferred);

// The connection to the first address that accepts one, or none.
os::Socket ConnectServerList(const std::vector<std::string>& hosts, std::uint16_t port,
                             const os::Event* stop);

}  // namespace core
