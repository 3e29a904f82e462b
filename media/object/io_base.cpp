#include "media/object/io_base.h"

#include "media/media_mgr.h"

namespace media {

void CIOBase::SetDevice(std::string_view deviceId, int channel, int streamType) {
  const std::lock_guard lock(fieldLock_);
  request_ = {settings_.requestKind, deviceId, static_cast<std::uint32_t>(channel),
              static_cast<std::uint32_t>(streamType)};
}

MediaReqRecord CIOBase::GetReqRecord() const {
  const std::lock_guard lock(fieldLock_);
  return request_;
}

void CIOBase::SetRealServer(std::string_view host, std::uint16_t port) {
  const std::lock_guard lock(fieldLock_);
  ownServer_ = {std::string(host.substr(0, kLongestOwnHost)), port};
}

core::HostPort CIOBase::GetOwnServer() const {
  const std::lock_guard lock(fieldLock_);
  return ownServer_;
}

bool CIOBase::IsStreaming() const {
  const std::lock_guard lock(fieldLock_);
  return session_ && session_->IsStreaming();
}

std::uint32_t CIOBase::GetFlowRate() const {
  const std::lock_guard lock(fieldLock_);
  return session_ ? session_->GetFlowRate() : 0;
}

bool CIOBase::Start(const std::function<bool()>& prepare) {
  const core::CAutoLock lock(*networkLock_);
  if (session_ || !CIMediaMgr::Instance().GetPool()) return false;
  if (core::Guarded([&] { return Launch(prepare); }) == CLIENT_OK) return true;
  ReleaseSessions();
  OnStop();
  return false;
}

bool CIOBase::Launch(const std::function<bool()>& prepare) {
  if (!prepare()) return false;
  CIMediaMgr& manager = CIMediaMgr::Instance();
  requester_ = std::make_shared<CReqSvrAddr>(static_cast<SessionOwner&>(*this));
  manager.AddSession(requester_);
  const auto session = CreateSession();
  manager.AddSession(session);
  {
    const std::lock_guard lock(fieldLock_);
    session_ = session;
  }
  endOfData_ = false;
  stopping_ = false;
  return TESSIK_AddTPThread(manager.GetPool(), this) == CLIENT_OK;
}

bool CIOBase::Stop() {
  // Set first, so that a delivery in progress lets go of the lock after its current callback.
  stopping_ = true;
  const core::CAutoLock lock(*networkLock_);
  if (!session_) return false;
  TESSIK_DelTPThread(this);
  ReleaseSessions();
  OnStop();
  return true;
}

void CIOBase::ReleaseSessions() {
  StopSelf();
  if (requester_) requester_->Release();
  if (session_) session_->Release();
  requester_.reset();
  const std::lock_guard lock(fieldLock_);
  session_.reset();
}

void CIOBase::StopSelf() {
  stopping_ = true;
  if (session_) session_->StopSession();
}

void CIOBase::Restart() {
  session_->StopSession();
  requester_->ResetReq();
}

void CIOBase::Reconnect() {
  session_->StopSession();
  endOfData_ = false;
}

// The step never waits for the lock. Stop holds it while it waits for the step, and a slow callback
// of one object must not take up a thread that all share. A delivery that was in the way makes the
// step up instead.
int CIOBase::Run() {
  const core::CAutoLock lock(*networkLock_, std::try_to_lock);
  stepOwed_.store(!lock, std::memory_order_relaxed);
  if (lock) core::Guarded([this] { Step(); });
  return 1;
}

void CIOBase::OnDeliveryDone() {
  if (stepOwed_.exchange(false, std::memory_order_relaxed)) Step();
}

void CIOBase::Step() {
  if (stopping_) return;
  // The copies outlive a Stop from inside a callback.
  const auto session = session_;
  if (session->IsStreaming() || endOfData_) {
    session->CalcFlowRate();
    OnStreaming();
  } else if (const auto requester = requester_; requester->HasAddress()) {
    session->CheckConnect();
  } else {
    requester->OnTimer();
  }
}

std::shared_ptr<CSessMedia> CIOBase::CreateSession() {
  return std::make_shared<CSessMedia>(static_cast<SessionOwner&>(*this), settings_.streamBuffer);
}

core::Buffer CIOBase::FillAddrReq() const { return core::Concat(GetReqRecord()); }

core::Buffer CIOBase::FillStreamReq() {
  constexpr std::uint32_t kReserved = 0;
  return core::Concat(GetReqRecord(), kReserved);
}

core::Command CIOBase::GetStreamCommand() const {
  return settings_.serverKind == core::SVR_KIND_DATA ? core::kDataStreamCommand
                                                     : kMediaStreamCommand;
}

void CIOBase::SetServerInfo(const core::ServerAddrRecord& server, std::uint32_t audioCodec) {
  session_->SetServerInfo(server);
  audioCodec_ = audioCodec;
  stepOwed_ = true;  // the connect need not wait for the pool
}

bool CIOBase::NotifyMsg(int code) {
  return Notify([&] { onMessage_.Call(code); });
}

bool CIOBase::NotifyData(core::Bytes data, std::uint32_t frameType, std::uint64_t stamp) {
  return Notify([&] {
    onData_.Call(data.data(), static_cast<std::uint32_t>(data.size()), frameType,
                 static_cast<std::uint32_t>(stamp), static_cast<std::uint32_t>(stamp >> 32));
  });
}

}  // namespace media
