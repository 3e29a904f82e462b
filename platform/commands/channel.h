#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "core/net/timed_io.h"
#include "core/sync/work_thread.h"
#include "platform/commands/request.h"

namespace platform {

// The one UDP socket and thread for all commands, and the owner of the commands. The host's threads
// send and release; the channel's thread receives, resends and reports. Sends and callbacks happen
// outside the lock, so a callback may use the channel and a slow one holds up no sender.
class CIMCChannel {
 public:
  using Request = std::shared_ptr<CIMCRequest>;

  static CIMCChannel& Instance();

  // False when it runs already, or there is no socket or thread to be had.
  bool StartWork();
  // Also deletes every command.
  void StopWork();
  void RegMsgCB(void* user, MCMsgCallBack callback) { onMessage_.Set(user, callback); }

  // Returns what the command's export returns. `handle` may be null.
  int SendRequest(const Request& request, ClientHandle* handle);
  // Both ignore what is not, or no longer, a command of the channel.
  void ReleaseMsg(const MCMessage* message);
  void ReleaseHandle(ClientHandle handle);

 private:
  // A sender keeps the socket open for as long as it needs it, even across StopWork.
  using SharedSocket = std::shared_ptr<const os::Socket>;

  // A command lives until both of its references are gone.
  struct Entry {
    Request request;
    bool heldByHandle = false;
    bool heldByReport = true;  // until it has been reported and the message given back
  };

  void RecvThread(const os::Socket& socket);
  void DispatchReply(const core::Datagram& datagram);
  void CheckTimeout(const os::Socket& socket);
  void Notify(CIMCRequest& request, std::uint32_t result);
  Request Find(ClientHandle handle);
  void DropReference(ClientHandle handle, bool Entry::*reference);

  core::HostCallback<MCMsgCallBack> onMessage_;

  std::mutex lock_;
  SharedSocket socket_;
  std::uint16_t sequence_ = 0;
  std::map<std::uint16_t, Request> pending_;  // neither answered nor expired, by sequence number
  std::map<ClientHandle, Entry> commands_;

  core::CCritSection controlLock_;  // held while starting and stopping
  core::CWorkThread thread_;
};

}  // namespace platform
