#include "media/session/sess_base.h"

#include <utility>

#include "core/library/exports.h"
#include "core/log/debug_trace.h"

namespace media {

void CSessBase::Release() {
  Close();
  owner_ = nullptr;
}

void CSessBase::OpenUdp() {
  tcp_ = false;
  if (PELLAR_OpenUdpListen(&connection_) == CLIENT_OK) RegisterCallBacks();
}

bool CSessBase::BindTcp(os::Socket socket) {
  if (PELLAR_OpenConnect(&connection_) != CLIENT_OK) return false;
  RegisterCallBacks();
  if (PELLAR_BindTcpConn(connection_, static_cast<ClientValue>(socket.Native())) != CLIENT_OK) {
    PELLAR_CloseConnect(std::exchange(connection_, 0));
    return false;
  }
  socket.Release();
  return true;
}

void CSessBase::RegisterCallBacks() {
  PELLAR_SetConnRecvDataCB(connection_, this, DoRecvDataCallBack);
  PELLAR_SetConnSendCompleteCB(connection_, this, DoSendCompleteCallBack);
  PELLAR_SetConnDisConnectCB(connection_, this, DoDisConnectCallBack);
  // A pool that is being stopped may free the connection at once, or have done so already.
  freed_ = false;
  if (PELLAR_SetConnFreeConnectCB(connection_, this, DoFreeConnectCallBack) != CLIENT_OK) {
    freed_ = true;
  }
}

void CSessBase::Close() {
  if (IsOpen()) (tcp_ ? PELLAR_CloseTcpConn : PELLAR_CloseUdpListen)(connection_);
  connection_ = 0;
}

bool CSessBase::Send(PoolBuffer& buffer) {
  lastSendTick_ = os::TickCount();
  if (!IsOpen() || buffer.IsEmpty()) return false;
  const int result = tcp_ ? PELLAR_SendTcpData(connection_, buffer.Native())
                          : PELLAR_SendUdpData(connection_, buffer.Native(),
                                               os::SocketAddress(udpTarget_).Native());
  if (result == CLIENT_OK) buffer.Release();
  return result == CLIENT_OK;
}

bool CSessBase::Send(core::Bytes bytes) {
  while (!bytes.empty()) {
    PoolBuffer buffer;
    bytes = buffer.Append(bytes);
    if (!Send(buffer)) return false;
  }
  return true;
}

void CSessBase::NotifyFailure(int code) {
  if (owner_ && owner_->NotifyMsg(code)) owner_->OnSessFail();
}

int CLIENT_CALL CSessBase::DoRecvDataCallBack(NetIOBuffer* buffer, std::uint32_t, void* context) {
  auto& self = *static_cast<CSessBase*>(context);
  const int result = core::Guarded([&] {
    const core::CAutoLock lock(*self.lock_);
    if (self.IsWanted()) self.OnRecvData({buffer->data, buffer->length});
    if (self.owner_) self.owner_->OnDeliveryDone();
  });
  // Without memory part of the stream is lost, so the rest cannot be trusted.
  if (result != CLIENT_OK && self.tcp_) DoDisConnectCallBack(context);
  return 0;
}

void CLIENT_CALL CSessBase::DoDisConnectCallBack(void* context) {
  auto& self = *static_cast<CSessBase*>(context);
  core::Guarded([&] {
    core::DebugTrace("DoDisConnectCallBack");
    const core::CAutoLock lock(*self.lock_);
    if (self.IsOpen()) self.OnDisConnect();
    self.Close();
  });
}

void CLIENT_CALL CSessBase::DoFreeConnectCallBack(void* context) {
  auto& self = *static_cast<CSessBase*>(context);
  core::Guarded([&] {
    core::DebugTrace("DoFreeConnectCallBack");
    self.OnConnectionFreed();
  });
  self.freed_ = true;
}

}  // namespace media
