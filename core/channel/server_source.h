#pragma once

#include <cstdint>
#include <string>

#include "core/net/timed_io.h"

namespace core {

// Tells a channel which server to ask, and with which session. Worker threads call it at every
// attempt, so a channel follows a new login.
class ServerSource {
 public:
  virtual std::string GetSvrIP() const = 0;
  virtual std::uint16_t GetSvrPort() const = 0;
  virtual std::string GetSession() const = 0;

  HostPort GetServer() const { return {GetSvrIP(), GetSvrPort()}; }

 protected:
  ~ServerSource() = default;
};

}  // namespace core
