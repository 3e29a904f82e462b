#include "core/library/exports.h"

#include "core/base/immortal.h"
#include "core/library/scopes.h"
#include "core/os/process.h"
#include "support/pellar/pool.h"
#include "support/pellar/tcp_connection.h"
#include "support/pellar/udp_endpoint.h"

namespace pellar {
namespace {

// The pool that is running, if one is. Any thread may call it.
class RunningPool {
 public:
  bool Start() {
    const std::lock_guard lock(lock_);
    if (pool_) return false;
    const auto pool = std::make_shared<Pool>();
    if (pool->Start()) pool_ = pool;
    return pool_ != nullptr;
  }

  bool Stop() {
    const std::shared_ptr<Pool> pool = Get();
    if (!pool || !pool->Stop()) return false;
    const std::lock_guard lock(lock_);
    if (pool_ == pool) pool_.reset();
    return true;
  }

  // While the process is ending there is none: its threads are gone, and may have held any lock.
  std::shared_ptr<Pool> Get() {
    if (os::OtherThreadsWereKilled()) return nullptr;
    const std::lock_guard lock(lock_);
    return pool_;
  }

 private:
  std::mutex lock_;
  std::shared_ptr<Pool> pool_;
};

// Static objects end in the reverse order of their making, and the threads need Asio's. So this
// one is made at the first start, after all of those.
void StopAtUnload() {
  asio::error::get_system_category();
  asio::error::get_misc_category();
  static const core::LibraryScope kLibrary([] { PELLAR_UnInitialize(); });
}

template <class Body>
int WithPool(Body body) {
  return core::Guarded([&] {
    const std::shared_ptr<Pool> pool = core::Immortal<RunningPool>().Get();
    return pool && body(*pool);
  });
}

template <class Kind, class Body>
int WithConnection(ClientHandle handle, Body body) {
  return WithPool([&](Pool& pool) {
    const auto connection = std::dynamic_pointer_cast<Kind>(pool.Find(handle));
    return connection && body(*connection);
  });
}

template <class Kind>
int Open(ClientHandle* handle) {
  if (!handle) return CLIENT_FAILED;
  *handle = 0;
  return WithPool([&](Pool& pool) {
    *handle = pool.Open<Kind>();
    return *handle != 0;
  });
}

template <class Function>
int SetCallback(ClientHandle handle, Callback<Function> Callbacks::*which, void* context,
                Function function) {
  return WithConnection<Connection>(handle, [&](Connection& connection) {
    return connection.SetCallback(which, {function, context});
  });
}

// The queue keeps a copy of just the bytes, so that a short message does not pin a whole buffer.
template <class Kind, class... Target>
int Send(ClientHandle handle, NetIOBuffer* buffer, const Target&... to) {
  if (!buffer || !buffer->data || buffer->length > PELLAR_BUFFER_SIZE) return CLIENT_FAILED;
  const int result = WithConnection<Kind>(handle, [&](Kind& connection) {
    return connection.Send({buffer->data, buffer->length}, to...);
  });
  return result == CLIENT_OK ? PELLAR_FreeNetIOBuffer(buffer) : result;
}

}  // namespace
}  // namespace pellar

using pellar::Callbacks;

int CLIENT_CALL PELLAR_Initialize() { return CLIENT_OK; }

int CLIENT_CALL PELLAR_StartPellar(int /*connectionHint*/, int /*bufferHint*/) {
  pellar::StopAtUnload();
  return core::Guarded([] { return core::Immortal<pellar::RunningPool>().Start(); });
}

int CLIENT_CALL PELLAR_StopPellar() {
  return core::Guarded([] { return core::Immortal<pellar::RunningPool>().Stop(); });
}

int CLIENT_CALL PELLAR_UnInitialize() {
  PELLAR_StopPellar();
  return CLIENT_OK;
}

int CLIENT_CALL PELLAR_OpenUdpListen(ClientHandle* handle) {
  return pellar::Open<pellar::UdpEndpoint>(handle);
}

int CLIENT_CALL PELLAR_OpenConnect(ClientHandle* handle) {
  return pellar::Open<pellar::TcpConnection>(handle);
}

int CLIENT_CALL PELLAR_BindTcpConn(ClientHandle handle, ClientValue socket) {
  return pellar::WithConnection<pellar::TcpConnection>(
      handle, [&](pellar::TcpConnection& connection) { return connection.Bind(socket); });
}

int CLIENT_CALL PELLAR_CloseConnect(ClientHandle handle) {
  return pellar::WithPool([&](pellar::Pool& pool) { return pool.Close(handle); });
}

int CLIENT_CALL PELLAR_CloseTcpConn(ClientHandle handle) { return PELLAR_CloseConnect(handle); }

int CLIENT_CALL PELLAR_CloseUdpListen(ClientHandle handle) { return PELLAR_CloseConnect(handle); }

int CLIENT_CALL PELLAR_SetConnRecvDataCB(ClientHandle handle, void* context,
                                         PellarDataCallBack function) {
  return pellar::SetCallback(handle, &Callbacks::received, context, function);
}

int CLIENT_CALL PELLAR_SetConnSendCompleteCB(ClientHandle handle, void* context,
                                             PellarDataCallBack function) {
  return pellar::SetCallback(handle, &Callbacks::sent, context, function);
}

int CLIENT_CALL PELLAR_SetConnDisConnectCB(ClientHandle handle, void* context,
                                           PellarEventCallBack function) {
  return pellar::SetCallback(handle, &Callbacks::disconnected, context, function);
}

int CLIENT_CALL PELLAR_SetConnFreeConnectCB(ClientHandle handle, void* context,
                                            PellarEventCallBack function) {
  return pellar::SetCallback(handle, &Callbacks::freed, context, function);
}

int CLIENT_CALL PELLAR_GetNetIOBuffer(NetIOBuffer* buffer) {
  if (!buffer) return CLIENT_FAILED;
  *buffer = {};
  return core::Guarded([&] {
    *buffer = {new std::uint8_t[PELLAR_BUFFER_SIZE](), PELLAR_BUFFER_SIZE};
  });
}

int CLIENT_CALL PELLAR_FreeNetIOBuffer(NetIOBuffer* buffer) {
  if (!buffer) return CLIENT_FAILED;
  delete[] buffer->data;
  *buffer = {};
  return CLIENT_OK;
}

int CLIENT_CALL PELLAR_SendTcpData(ClientHandle handle, NetIOBuffer* buffer) {
  return pellar::Send<pellar::TcpConnection>(handle, buffer);
}

int CLIENT_CALL PELLAR_SendUdpData(ClientHandle handle, NetIOBuffer* buffer,
                                   const sockaddr_in* to) {
  return to ? pellar::Send<pellar::UdpEndpoint>(handle, buffer, *to) : CLIENT_FAILED;
}
