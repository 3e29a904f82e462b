#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "client_types.h"
#include "core/channel/server_source.h"
#include "core/library/exports.h"
#include "core/sync/crit_section.h"
#include "core/sync/host_callback.h"
#include "core/sync/work_thread.h"
#include "core/wire/server_records.h"

namespace core {

// What the receive, query and send channels share: a worker thread, the host's message callback,
// and the way to a server. The public functions are for the host's threads, the protected ones for
// the worker unless they say otherwise. Sockets belong to the worker alone.
class CChannel : public HostObject {
 public:
  void SetMsgCallBack(void* user, ChannelMsgCallBack callback) { onMessage_.Set(user, callback); }

  // False when the thread is still held, even after it has ended, or cannot be made.
  bool Start() {
    return StartWith([] { return true; });
  }
  // False when no thread was held. No callback runs or follows once it has returned.
  bool Stop() { return thread_.Stop(); }

  void OnClose() override { Stop(); }

 protected:
  // How one attempt to reach a server went.
  struct Attempt {
    os::Socket socket;  // open when the server has accepted
    std::uint32_t error = NET_ERR_SVR_FAIL;
    bool retry = true;

    // By the result in the server's answer; `retryResult` is the one that asks to come again.
    static Attempt Answered(os::Socket socket, std::uint8_t result,
                            std::optional<std::uint8_t> retryResult);
  };

  // `name` begins the debug traces. The source is first used by the worker.
  CChannel(const char* name, const ServerSource& source) : name_(name), source_(source) {}

  // For the host's threads: as Start, after `prepare` has set up what the worker will read.
  // It runs only while there is no worker, and may refuse the start.
  bool StartWith(const std::function<bool()>& prepare);

  // The worker's whole task.
  virtual void Process() = 0;

  // Nothing is reported once the channel is being stopped.
  void NotifyMsg(std::uint32_t code, std::uint32_t value) const;
  void NotifyFailure(std::uint32_t error) const { NotifyMsg(RECV_MSG_FAILED, error); }

  // Asks the source's server for a server of some kind. Reports a failure to the host.
  std::optional<ServerAddrRecord> Require2Server(const LookupRequest& request,
                                                 int attempts = 2) const;
  // Tries the addresses of a lookup's answer in turn.
  os::Socket ConnectServer(const ServerAddrRecord& server) const;
  // As ConnectServer, with socket buffers for a long transfer.
  os::Socket ConnectForTransfer(const ServerAddrRecord& server) const;

  const ServerSource& source() const { return source_; }
  const CWorkThread& thread() const { return thread_; }

 private:
  const char* const name_;
  const ServerSource& source_;
  HostCallback<ChannelMsgCallBack> onMessage_;
  CCritSection startLock_;
  CWorkThread thread_;
};

}  // namespace core
