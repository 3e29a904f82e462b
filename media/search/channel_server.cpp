#include "media/search/channel_server.h"

#include "core/base/fixed_text.h"
#include "media/media_mgr.h"

namespace media {

void ChannelServer::SetRealServer(const char* host, int port) {
  const std::lock_guard lock(lock_);
  own_ = {std::string(core::BoundedText(host, kLongestOwnHost)), static_cast<std::uint16_t>(port)};
}

std::string ChannelServer::GetSvrIP() const {
  const auto own = Own();
  return own ? own->host : CIMediaMgr::Instance().GetSvrIP();
}

std::uint16_t ChannelServer::GetSvrPort() const {
  const auto own = Own();
  return own ? own->port : CIMediaMgr::Instance().GetSvrPort();
}

std::string ChannelServer::GetSession() const {
  return HasOwnServer() ? std::string() : CIMediaMgr::Instance().GetSession();
}

std::optional<core::HostPort> ChannelServer::Own() const {
  const std::lock_guard lock(lock_);
  if (own_.host.empty()) return std::nullopt;
  return own_;
}

}  // namespace media
