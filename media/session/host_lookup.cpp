#include "media/session/host_lookup.h"

namespace media {

std::optional<HostLookup::Result> HostLookup::Resolve(const std::string& host) {
  if (host.empty()) return Result{};
  if (host.find_first_not_of("0123456789.") == host.npos) return Result{os::NetResolveHost(host)};
  if (busy_) return std::nullopt;
  if (thread_.Stop() && host == host_) return result_;

  host_ = host;
  busy_ = true;
  const bool started = thread_.Start([this] {
    result_ = {os::NetResolveHost(host_)};
    busy_ = false;
  });
  if (started) return std::nullopt;
  busy_ = false;
  return Result{};
}

}  // namespace media
