#include "core/net/server_list.h"

#include <algorithm>

#include "core/net/timed_io.h"

namespace core {

std::vector<std::string> BuildServerList(const ServerAddrRecord& server,
                                         std::string_view preferred) {
  const std::string_view ip = server.ip.view();
  std::vector<std::string> hosts{std::string(ip)};
  if (!server.ip2.view().empty() && server.ip2.view() != ip) hosts.emplace_back(server.ip2.view());
  if (server.host.view() != ip) hosts.emplace_back(server.host.view());

  const auto found = std::ranges::find(hosts, preferred);
  if (found != hosts.end()) std::rotate(hosts.begin(), found, found + 1);
  return hosts;
}

os::Socket ConnectServerList(const std::vector<std::string>& hosts, std::uint16_t port,
                             const os::Event* stop) {
  for (const std::string& host : hosts) {
    if (os::Socket socket = NetConnectHost({host, port}, kAddressConnectMs, stop)) return socket;
  }
  return {};
}

}  // namespace core
