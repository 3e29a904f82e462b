#include "platform/commands/channel.h"

#include <array>
#include <vector>

#include "core/base/immortal.h"
#include "platform/commands/reply.h"
#include "platform/login/dir_login.h"

namespace platform {
namespace {

constexpr std::uint32_t kSendMs = 200;
constexpr std::uint32_t kSweepMs = 2000;
constexpr std::uint32_t kFailedReceivePauseMs = 50;
constexpr int kRecvBufferSize = 512000;
constexpr std::size_t kSequenceNumbers = UINT16_MAX + 1;

// A send that fails is as good as a datagram that is lost.
void SendPacket(const os::Socket& socket, const CIMCRequest& request, os::Endpoint server) {
  core::NetSendTo(socket, request.packet(), server, kSendMs, nullptr);
}

}  // namespace

CIMCChannel& CIMCChannel::Instance() { return core::Immortal<CIMCChannel>(); }

bool CIMCChannel::StartWork() {
  const core::CAutoLock control(controlLock_);
  const auto socket = std::make_shared<const os::Socket>(os::NetCreateUdpSocket());
  if (!*socket) return false;
  os::NetSetRecvBuf(*socket, kRecvBufferSize);
  if (!thread_.Start([this, socket] { RecvThread(*socket); })) return false;
  const std::lock_guard lock(lock_);
  socket_ = socket;
  return true;
}

void CIMCChannel::StopWork() {
  const core::CAutoLock control(controlLock_);
  thread_.Stop();
  const std::lock_guard lock(lock_);
  socket_.reset();
  pending_.clear();
  commands_.clear();
}

int CIMCChannel::SendRequest(const Request& request, ClientHandle* handle) {
  const CIDirLogin::State login = CIDirLogin::Instance().GetState();
  if (!login.loggedIn) return NET_ERR_SVR_FAIL;

  std::unique_lock lock(lock_);
  if (pending_.size() == kSequenceNumbers) return CLIENT_FAILED;
  commands_.emplace(request->handle(), Entry{request, handle != nullptr});
  while (!pending_.try_emplace(++sequence_, request).second) continue;
  request->PackHeader(login.session.view(), sequence_);
  request->CountSend(login.server.address);
  if (handle) *handle = request->handle();
  const SharedSocket socket = socket_;
  lock.unlock();

  if (socket) SendPacket(*socket, *request, login.server);
  return CLIENT_OK;
}

void CIMCChannel::ReleaseMsg(const MCMessage* message) {
  DropReference(CIMCRequest::HandleOf(message), &Entry::heldByReport);
}

void CIMCChannel::ReleaseHandle(ClientHandle handle) {
  const Request request = Find(handle);
  if (!request) return;
  // Waits for a running callback, which may itself need the channel's lock.
  request->SetCallBack(nullptr, nullptr);
  DropReference(handle, &Entry::heldByHandle);
}

void CIMCChannel::RecvThread(const os::Socket& socket) {
  std::array<std::uint8_t, core::kMaxDatagram> buffer;
  core::Deadline sweep(kSweepMs);
  while (!thread_.IsStopping()) {
    // Answers come in bursts, so the thread waits only once the socket is empty.
    os::Endpoint sender;
    const os::Transfer received = os::NetRecvFrom(socket, buffer, sender);
    if (received.status == os::Transfer::kDone) {
      DispatchReply({core::Bytes(buffer).first(received.size), sender});
    } else if (const auto datagram =
                   core::NetRecvFromTimeout(socket, buffer, sweep, thread_.StopEvent())) {
      DispatchReply(*datagram);
    } else if (!sweep.Expired()) {
      thread_.Pause(kFailedReceivePauseMs);
    }
    if (sweep.RestartIfExpired()) CheckTimeout(socket);
  }
}

void CIMCChannel::DispatchReply(const core::Datagram& datagram) {
  const auto reply = ParseCommandReply(datagram.bytes);
  if (!reply) return;

  std::unique_lock lock(lock_);
  const auto found = pending_.find(reply->sequence);
  if (found == pending_.end() || !found->second->WasSentTo(datagram.sender.address)) return;
  const Request request = std::move(found->second);
  pending_.erase(found);
  lock.unlock();

  request->OnReply(reply->body);
  Notify(*request, reply->result);
}

void CIMCChannel::CheckTimeout(const os::Socket& socket) {
  const os::Endpoint server = CIDirLogin::Instance().GetState().server;
  std::vector<Request> toResend;
  std::vector<Request> expired;

  std::unique_lock lock(lock_);
  for (auto entry = pending_.begin(); entry != pending_.end();) {
    const Request& request = entry->second;
    if (request->IsExpired()) {
      expired.push_back(request);
      entry = pending_.erase(entry);
      continue;
    }
    if (request->NeedResend()) {
      request->CountSend(server.address);
      toResend.push_back(request);
    }
    ++entry;
  }
  lock.unlock();

  for (const Request& request : toResend) {
    if (!thread_.IsStopping()) SendPacket(socket, *request, server);
  }
  for (const Request& request : expired) {
    if (!thread_.IsStopping()) Notify(*request, NET_ERR_SVR_FAIL);
  }
}

void CIMCChannel::Notify(CIMCRequest& request, std::uint32_t result) {
  MCMessage* message = request.MakeMessage(result);
  if (!request.CallBack(message) && !onMessage_.CallIfUserSet(message)) ReleaseMsg(message);
}

CIMCChannel::Request CIMCChannel::Find(ClientHandle handle) {
  const std::lock_guard lock(lock_);
  const auto found = commands_.find(handle);
  return found == commands_.end() ? nullptr : found->second.request;
}

void CIMCChannel::DropReference(ClientHandle handle, bool Entry::*reference) {
  const std::lock_guard lock(lock_);
  const auto found = commands_.find(handle);
  if (found == commands_.end()) return;
  Entry& entry = found->second;
  entry.*reference = false;
  if (!entry.heldByHandle && !entry.heldByReport) commands_.erase(found);
}

}  // namespace platform
