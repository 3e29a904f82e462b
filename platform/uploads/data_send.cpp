#include "platform/uploads/data_send.h"

#include <array>

#include "core/net/transaction.h"
#include "platform/login/dir_login.h"
#include "platform/reconnect_count.h"

namespace platform {
namespace {

constexpr core::Command kUploadLoginCommand{core::CmdType::kServer, 7};
constexpr std::uint32_t kAnswerMs = 10000;
constexpr std::uint32_t kRoundPauseMs = 1000;
constexpr std::uint32_t kPollMs = 200;
constexpr std::uint32_t kKeepAliveMs = 5000;
constexpr std::uint32_t kKeepAliveSendMs = 1000;

struct PieceFrame {
  core::StreamDataHeader header;
  std::array<std::uint8_t, 4096> data;
};

}  // namespace

CIDataSend::CIDataSend(const UploadRequest& request)
    : CChannel("CIDataSend", CIDirLogin::Instance()), request_(request) {}

void CIDataSend::NotifyProgress(std::uint32_t done, std::uint32_t total) const {
  if (total == 0) return;
  NotifyMsg(SEND_MSG_PROGRESS, static_cast<std::uint32_t>(std::uint64_t{done} * 100 / total));
}

void CIDataSend::Finish(std::uint32_t result) {
  finished_ = true;
  NotifyMsg(result == 0 ? SEND_MSG_DONE : SEND_MSG_FAILED, result);
}

void CIDataSend::Process() {
  finished_ = false;
  const int count = ReconnectCount();
  const auto server = Require2Server({core::SVR_KIND_UPLOAD, core::AsBytes(request_)}, count);
  if (!server) return;
  OnServerFound(*server);
  const std::uint32_t error = SendProcess(*server, count);
  if (!finished_) NotifyMsg(SEND_MSG_FAILED, error);
}

// Returns why the last round failed, which matters only when the channel has not finished.
std::uint32_t CIDataSend::SendProcess(const core::ServerAddrRecord& server, int rounds) {
  std::uint32_t error = NET_ERR_SVR_FAIL;
  for (int round = 0; round < rounds && !IsOver(); ++round) {
    Attempt login = Connect2Svr(server);
    if (login.socket) {
      WorkProcess(std::move(login.socket));
      error = NET_ERR_TIMEOUT;
    } else {
      error = login.error;
      if (!login.retry) break;
      thread().Pause(kRoundPauseMs);
    }
  }
  return error;
}

core::CChannel::Attempt CIDataSend::Connect2Svr(const core::ServerAddrRecord& server) {
  using ResumeOffset = std::uint32_t;
  os::Socket socket = ConnectForTransfer(server);
  if (!socket) return {};
  const core::CmdRequest login{kUploadLoginCommand, source().GetSession(), core::AsBytes(request_)};
  const auto answer =
      core::TcpHandshake(socket, login, sizeof(ResumeOffset), kAnswerMs, thread().StopEvent());
  if (!answer) return {};
  if (answer->result == 0) DoReconnect(*core::ReadRecord<ResumeOffset>(answer->body));
  return Attempt::Answered(std::move(socket), answer->result, NET_ERR_RETRY_SEND);
}

// Returns when the channel is over or the connection is lost.
void CIDataSend::WorkProcess(os::Socket socket) {
  core::FrameConnection connection(std::move(socket), thread().StopEvent());
  if (!SendData(connection)) return;
  core::Deadline keepAlive(kKeepAliveMs);
  while (Receive(connection, kPollMs)) {
    if (keepAlive.RestartIfExpired()) {
      connection.SendEmptyFrame(core::STREAM_TYPE_KEEPALIVE, kKeepAliveSendMs);
    }
  }
}

// True when all the data and the end frame have gone out.
bool CIDataSend::SendData(core::FrameConnection& connection) {
  core::Deadline poll(kPollMs);
  PieceFrame frame;
  while (const auto piece = GetSendData(frame.data)) {
    if (piece->size == 0) {
      return SendFrame(connection, core::AsBytes(PackStreamHeader(core::STREAM_TYPE_END)), poll);
    }
    frame.header = core::PackStreamData({.value = piece->offset}, piece->size);
    const core::Bytes bytes = core::AsBytes(frame).first(sizeof frame.header + piece->size);
    if (!SendFrame(connection, bytes, poll)) return false;
  }
  // Without an end frame the server does not take the part that it has for the whole.
  Finish(NET_ERR_FILE_WRITE);
  return false;
}

// Listens while it sends, so that an early refusal is heard and a server that has stopped reading
// runs into the silence limit.
bool CIDataSend::SendFrame(core::FrameConnection& connection, core::Bytes frame,
                           core::Deadline& poll) {
  while (!frame.empty()) {
    if (IsOver() || (poll.RestartIfExpired() && !Receive(connection, 0))) return false;
    const os::Transfer sent = os::NetSend(connection.socket(), frame);
    if (sent.status == os::Transfer::kFailed) {
      // The server may have said why it closed.
      Receive(connection, 0);
      return false;
    }
    frame = frame.subspan(sent.size);
    if (sent.status == os::Transfer::kWouldBlock) {
      core::NetWait(connection.socket(), os::Readiness::kWrite, poll, thread().StopEvent());
    }
  }
  return true;
}

// False when the channel is over or the connection is lost.
bool CIDataSend::Receive(core::FrameConnection& connection, std::uint32_t waitMs) {
  const auto handler = [this](const core::StreamFrame& frame) {
    OnRecvPack(frame);
    return !finished_;
  };
  const auto state = connection.Receive(handler, waitMs).state;
  return state == core::FrameConnection::State::kAlive && !IsOver();
}

}  // namespace platform
