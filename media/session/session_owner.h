#pragma once

#include <cstdint>
#include <memory>

#include "core/net/timed_io.h"
#include "core/sync/crit_section.h"
#include "core/wire/cmd_header.h"
#include "core/wire/server_records.h"
#include "core/wire/stream_frame.h"

namespace media {

// What the sessions need of their media object. They call it under its network lock.
class SessionOwner {
 public:
  // Shared, because the network pool may still call a session when the object is gone.
  virtual std::shared_ptr<core::CCritSection> GetNetworkLock() const = 0;

  // The host is empty when the directory server is to be asked.
  virtual core::HostPort GetOwnServer() const = 0;
  virtual core::LookupRequest MakeLookup() const = 0;
  virtual void SetServerInfo(const core::ServerAddrRecord& server, std::uint32_t audioCodec) = 0;

  virtual core::Command GetStreamCommand() const = 0;
  virtual core::Buffer FillStreamReq() = 0;
  virtual void OnStreamStart() = 0;
  virtual void OnRecvPack(const core::StreamFrame& frame) = 0;
  virtual void OnDeliveryDone() = 0;

  virtual bool IsStopping() const = 0;
  // False when the object is being stopped, perhaps by the host's callback: do no more then.
  virtual bool NotifyMsg(int code) = 0;
  virtual void OnSessFail() = 0;

 protected:
  ~SessionOwner() = default;
};

}  // namespace media
