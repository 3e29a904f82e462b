#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "core/os/clock.h"
#include "core/os/socket.h"
#include "media/session/host_lookup.h"
#include "media/session/pool_buffer.h"
#include "media/session/session_owner.h"

namespace media {

// One conversation of a media object, over one connection of the network pool at a time. The media
// manager keeps it alive until the pool has freed that connection.
//
// Unless its comment says otherwise, every function of a session runs under the owner's network
// lock. Any call that reaches the host may come back with the session closed and released.
class CSessBase {
 public:
  CSessBase(const CSessBase&) = delete;
  CSessBase& operator=(const CSessBase&) = delete;
  virtual ~CSessBase() = default;

  // Closes the connection and forgets the owner, for good.
  void Release();
  // For any thread, once the session has been released.
  bool CanBeDeleted() const { return freed_ && !lookup_.IsBusy(); }

  // Both give false when the pool did not take everything.
  bool Send(PoolBuffer& buffer);
  // In as many buffers as it takes.
  bool Send(core::Bytes bytes);

 protected:
  explicit CSessBase(SessionOwner& owner) : lock_(owner.GetNetworkLock()), owner_(&owner) {}

  // These two come only while the session IsOpen.
  virtual void OnRecvData(core::Bytes data) = 0;
  virtual void OnDisConnect() {}
  // Comes without the lock, after a connection's last delivery and before the next is opened.
  virtual void OnConnectionFreed() {}

  // Both need the previous connection to have been freed.
  void OpenUdp();
  bool BindTcp(os::Socket socket);
  // Nothing more is delivered, even if the pool has already received it.
  void Close();
  bool IsOpen() const { return connection_ != 0 && !freed_; }
  // Whether the rest of a delivery is still of use.
  bool IsWanted() const { return IsOpen() && !owner_->IsStopping(); }
  // For any thread.
  bool IsFreed() const { return freed_; }

  // Tells the host, and lets the owner start over or give up.
  void NotifyFailure(int code);

  // Not to be used once the session has been released.
  SessionOwner& owner() const { return *owner_; }

  HostLookup lookup_;
  os::Endpoint udpTarget_;
  std::uint32_t lastSendTick_ = os::TickCount();

 private:
  static int CLIENT_CALL DoRecvDataCallBack(NetIOBuffer* buffer, std::uint32_t, void* context);
  static int CLIENT_CALL DoSendCompleteCallBack(NetIOBuffer*, std::uint32_t, void*) { return 0; }
  static void CLIENT_CALL DoDisConnectCallBack(void* context);
  static void CLIENT_CALL DoFreeConnectCallBack(void* context);

  void RegisterCallBacks();

  const std::shared_ptr<core::CCritSection> lock_;
  SessionOwner* owner_;
  ClientHandle connection_ = 0;
  bool tcp_ = true;
  std::atomic<bool> freed_ = true;
};

}  // namespace media
