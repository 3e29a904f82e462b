#include "media/session/req_svr_addr.h"

#include <bit>

#include "core/log/log_file.h"
#include "core/net/transaction.h"
#include "media/media_mgr.h"
#include "stravo/media.h"

namespace media {
namespace {

constexpr int kLogLevel = 1;
constexpr std::uint8_t kResultErr2 = 2;

}  // namespace

void CReqSvrAddr::ResetReq() {
  state_ = State::kPausing;
  timer_.Restart();
}

void CReqSvrAddr::OnTimer() {
  if (state_ == State::kPausing && timer_.Expired()) state_ = State::kDue;
  if (state_ == State::kDue) {
    if (ChooseTarget()) SendGetMSvrReq();
  } else if (state_ == State::kWaiting && timer_.Expired()) {
    Fail(MEDIA_MSG_REQ_ADDR_FAIL);
  }
}

// False while a name is being looked up.
bool CReqSvrAddr::ChooseTarget() {
  const core::HostPort own = owner().GetOwnServer();
  if (own.host.empty()) {
    udpTarget_ = CIMediaMgr::Instance().GetDirAddr();
    return true;
  }
  const auto found = lookup_.Resolve(own.host);
  if (found) udpTarget_ = {found->address.value_or(udpTarget_.address), own.port};
  return found.has_value();
}

// A request that cannot be sent times out as one that is not answered.
void CReqSvrAddr::SendGetMSvrReq() {
  const std::uint16_t portInNetworkOrder = std::rotl(udpTarget_.port, 8);
  core::CLogFile::GetInstance().Write(kLogLevel, "CReqSvrAddr[%08X]::SendGetMSvrReq %08X,%d",
                                      LogId(), udpTarget_.address, portInNetworkOrder);
  state_ = State::kWaiting;
  timer_.Restart();
  if (IsFreed()) OpenUdp();
  const core::LookupRequest request = owner().MakeLookup();
  Send(core::PackCmdPacket({core::kLookupCommand, CIMediaMgr::Instance().GetSession(),
                            core::AsBytes(request), ++sequence_}));
}

void CReqSvrAddr::ProcUdpRecvData(core::Bytes datagram) {
  core::CLogFile& log = core::CLogFile::GetInstance();
  if (state_ != State::kWaiting) {
    return log.Write(kLogLevel, "CReqSvrAddr[%08X]::ProcUdpRecvData Unvalid Wait", LogId());
  }
  const auto reply = core::ParseReplyDatagram(datagram, core::kLookupCommand);
  if (reply && reply->result != 0) {
    return Fail(reply->result == kResultErr2 ? MEDIA_MSG_REQ_ADDR_ERR2 : MEDIA_MSG_REQ_ADDR_FAIL);
  }
  // Taken from the datagram, since the header's length need not count the codec.
  core::Bytes body = reply ? datagram.subspan(sizeof(core::CmdHeader)) : core::Bytes();
  const auto server = core::TakeRecord<core::ServerAddrRecord>(body);
  if (!server) {
    return log.Write(kLogLevel, "CReqSvrAddr[%08X]::ProcUdpRecvData PackType Error", LogId());
  }
  owner().SetServerInfo(*server, core::ReadRecord<std::uint32_t>(body).value_or(0));
  state_ = State::kObtained;
}

void CReqSvrAddr::Fail(int code) {
  ResetReq();
  NotifyFailure(code);
}

unsigned CReqSvrAddr::LogId() const {
  return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this));
}

}  // namespace media
