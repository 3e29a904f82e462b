#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "core/channel/server_source.h"

namespace media {

// The server that a search or a download asks: its own, which gets no session, or else the media
// manager's directory server. Any thread may use it.
class ChannelServer final : public core::ServerSource {
 public:
  // An empty host is none.
  void SetRealServer(const char* host, int port);
  bool HasOwnServer() const { return Own().has_value(); }

  std::string GetSvrIP() const override;
  std::uint16_t GetSvrPort() const override;
  std::string GetSession() const override;

 private:
  std::optional<core::HostPort> Own() const;

  mutable std::mutex lock_;
  core::HostPort own_;
};

}  // namespace media
