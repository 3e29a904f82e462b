#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "core/channel/channel.h"
#include "core/wire/stream_frame.h"

namespace core {

// A channel that sends one query over TCP and receives its results as frames. A derived class sends
// the query and takes the data frames; both virtual functions run on the worker thread.
class CIDirRecv : public CChannel {
 protected:
  explicit CIDirRecv(const ServerSource& source) : CChannel("CIDirRecv", source) {}

  // From now on the query server is looked up first; otherwise the source's own server is asked.
  void EnableLookup() { lookup_ = true; }

  // Connects and sends the query, usually by SendQuery. Called at most twice per start.
  virtual Attempt SendRequest() = 0;
  virtual void OnRecvData(const DataFrame& frame) = 0;

  os::Socket Connect() const;
  // Connects, sends and reads the answer. `retryResult` is the refusal that earns a second try.
  Attempt SendQuery(Command command, Bytes body,
                    std::optional<std::uint8_t> retryResult = std::nullopt) const;

 private:
  void Process() final;
  void RecvProcess(os::Socket socket);

  std::atomic<bool> lookup_ = false;
  std::optional<ServerAddrRecord> queryServer_;
};

}  // namespace core
