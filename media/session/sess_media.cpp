#include "media/session/sess_media.h"

#include <algorithm>

#include "media/media_mgr.h"
#include "stravo/media.h"

namespace media {
namespace {

constexpr std::uint32_t kKeepAliveMs = 5000;

int StreamAnsMessage(std::uint8_t result) {
  switch (result) {
    case 0:
    case 2: return MEDIA_MSG_STREAM_ACCEPTED;
    case 3: return MEDIA_MSG_STREAM_ERR3;
    case 5: return MEDIA_MSG_STREAM_ERR5;
    default: return MEDIA_MSG_STREAM_ERR;
  }
}

int NoticeMessage(std::uint32_t notice) {
  switch (notice) {
    case 0: return MEDIA_MSG_OK;
    case 6: return MEDIA_MSG_NOTICE6;
    case 7: return MEDIA_MSG_NOTICE7;
    default: return MEDIA_MSG_NOTICE_OTHER;
  }
}

// Whether the first bytes of an answer can still become a command header.
bool MayBeCmdHeader(core::Buffer start) {
  if (start.size() < sizeof core::CmdHeader::marker) return true;
  start.resize(sizeof(core::CmdHeader));
  return core::CheckCmdHeader(start).has_value();
}

}  // namespace

void CSessMedia::SetServerInfo(const core::ServerAddrRecord& server) {
  hosts_ = core::BuildServerList(server, CIMediaMgr::Instance().GetSvrIP());
  hostIndex_ = 0;
  port_ = server.port;
}

void CSessMedia::CheckConnect() {
  if (state_ == State::kIdle) {
    DoConnect();
  } else if (state_ == State::kConnecting) {
    PollConnect();
  } else if (state_ == State::kAwaitingAnswer && answerTime_.Expired()) {
    ReportFail(MEDIA_MSG_CONNECT_FAIL);
  }
}

void CSessMedia::DoConnect() {
  // The callbacks cannot tell one connection from the next, so the last must be over.
  if (!IsFreed()) return;
  const auto found = lookup_.Resolve(hosts_[hostIndex_]);
  if (!found) return;
  if (found->address) socket_ = os::NetBeginConnect({*found->address, port_});
  if (!socket_) return ConnectNext();
  state_ = State::kConnecting;
  connectTime_.Restart();
  PollConnect();
}

void CSessMedia::PollConnect() {
  if (!os::NetWaitSocket(socket_, os::Readiness::kWrite, 0, nullptr)) {
    if (connectTime_.Expired()) ConnectNext();
    return;
  }
  if (!os::NetIsConnected(socket_) || !BindTcp(std::move(socket_))) return ConnectNext();
  state_ = State::kAwaitingAnswer;
  answerTime_.Restart();
  flow_.ResetFlowRate();
  OnConnSuc();
}

void CSessMedia::ConnectNext() {
  if (hostIndex_ + 1 == hosts_.size()) return ReportFail(MEDIA_MSG_CONNECT_FAIL);
  ResetState();
  ++hostIndex_;
  DoConnect();
}

void CSessMedia::ResetState() {
  state_ = State::kIdle;
  socket_ = {};
  Close();
}

void CSessMedia::StopSession() {
  if (IsStreaming()) SendStopReq();
  ResetState();
}

void CSessMedia::ReportFail(int code) {
  ResetState();
  NotifyFailure(code);
}

void CSessMedia::OnDisConnect() { ReportFail(MEDIA_MSG_CONNECT_FAIL); }

void CSessMedia::OnConnectionFreed() {
  answer_.clear();
  frames_ = core::CPacketBuffer(longestFrame_);
}

void CSessMedia::OnConnSuc() {
  const core::Buffer body = owner().FillStreamReq();
  Send(core::PackCmdPacket(
      {owner().GetStreamCommand(), CIMediaMgr::Instance().GetSession(), body, ++sequence_}));
}

void CSessMedia::SendKeepAlive() {
  if (IsStreaming() && core::IsTimeout(lastSendTick_, kKeepAliveMs)) {
    Send(core::AsBytes(core::PackStreamHeader(core::STREAM_TYPE_KEEPALIVE)));
  }
}

void CSessMedia::SendStopReq() {
  Send(core::AsBytes(core::PackStreamHeader(core::STREAM_TYPE_STOP)));
}

void CSessMedia::StartStreaming() {
  state_ = State::kStreaming;
  lastSendTick_ = os::TickCount();
}

// The rate counts the stream from the first delivery after the answer on.
void CSessMedia::OnRecvData(core::Bytes data) {
  if (state_ == State::kAwaitingAnswer) {
    data = TakeStreamAns(data);
  } else {
    CountFlow(data);
  }
  if (IsStreaming()) ParseStream(data);
}

// Returns the bytes that follow the answer.
core::Bytes CSessMedia::TakeStreamAns(core::Bytes data) {
  const std::size_t count = std::min(data.size(), sizeof(core::CmdHeader) - answer_.size());
  core::Append(answer_, data.first(count));
  if (const auto header = core::CheckCmdHeader(answer_)) {
    CheckStreamAns(header->result);
  } else if (!MayBeCmdHeader(answer_)) {
    ReportFail(MEDIA_MSG_CONNECT_FAIL);
  }
  return data.subspan(count);
}

void CSessMedia::CheckStreamAns(std::uint8_t result) {
  const int code = StreamAnsMessage(result);
  if (code != MEDIA_MSG_STREAM_ACCEPTED) return ReportFail(code);
  StartStreaming();
  if (owner().NotifyMsg(code)) owner().OnStreamStart();
}

void CSessMedia::ParseStream(core::Bytes data) {
  frames_.Append(data);
  while (IsWanted()) {
    const auto frame = frames_.NextFrame();
    if (!frame) break;
    DispatchPack(*frame);
  }
  if (IsOpen() && frames_.IsOverflow()) OnDisConnect();
}

void CSessMedia::DispatchPack(const core::StreamFrame& frame) {
  if (frame.type != core::STREAM_TYPE_NOTICE) return owner().OnRecvPack(frame);
  if (const auto notice = core::ReadRecord<std::uint32_t>(frame.payload)) {
    owner().NotifyMsg(NoticeMessage(*notice));
  }
}

}  // namespace media
