#include "core/channel/data_recv.h"

#include "core/channel/frame_connection.h"
#include "core/log/debug_trace.h"
#include "core/net/transaction.h"

namespace core {
namespace {

constexpr int kRounds = 2;
constexpr std::uint32_t kRoundPauseMs = 1000;
constexpr std::uint32_t kAnswerMs = 10000;
constexpr std::uint32_t kKeepAliveMs = 4000;
constexpr std::uint32_t kFrameSendMs = 500;

}  // namespace

void CIDataRecv::Fail(std::uint32_t error) {
  if (!std::exchange(ended_, true)) NotifyFailure(error);
}

void CIDataRecv::Process() {
  ended_ = false;
  const auto server = Require2Server({SVR_KIND_DATA, AsBytes(request_)});
  if (!server) return;
  DebugTrace("CIDataRecv::RecvProcess Begin");
  if (const std::uint32_t error = RecvProcess(*server)) NotifyFailure(error);
  DebugTrace("CIDataRecv::RecvProcess End");
}

// Returns the error of the last round, or 0.
std::uint32_t CIDataRecv::RecvProcess(const ServerAddrRecord& server) {
  std::uint32_t error = 0;
  for (int round = 1; round <= kRounds && !thread().IsStopping(); ++round) {
    DoReconnect();
    DebugTrace("CIDataRecv::DoReconnect nCount:%d", round);
    Attempt attempt = Connect2Svr(server);
    if (!attempt.socket) {
      error = attempt.error;
      if (!attempt.retry) break;
      thread().Pause(kRoundPauseMs);
      continue;
    }
    DebugTrace("CIDataRecv::RecvFromSvr nCount:%d", round);
    error = RecvFromSvr(std::move(attempt.socket));
    if (error == 0) break;
    DebugTrace("CIDataRecv::RecvFromSvr Failed");
  }
  return error;
}

CChannel::Attempt CIDataRecv::Connect2Svr(const ServerAddrRecord& server) {
  flow_.ResetFlowRate();
  os::Socket socket = ConnectForTransfer(server);
  if (!socket) return {};
  const CmdRequest request{kDataStreamCommand, source().GetSession(), AsBytes(request_)};
  const auto reply = TcpHandshake(socket, request, 0, kAnswerMs, thread().StopEvent());
  if (!reply) return {};
  return Attempt::Answered(std::move(socket), reply->result, NET_ERR_RETRY_RECV);
}

// Returns the reason to connect again, or 0.
std::uint32_t CIDataRecv::RecvFromSvr(os::Socket socket) {
  using State = FrameConnection::State;
  FrameConnection connection(std::move(socket), thread().StopEvent());
  Deadline keepAlive(kKeepAliveMs);
  std::uint32_t error = 0;
  const FrameConnection::FrameHandler handler = [&](const StreamFrame& frame) {
    // A server that goes on sending after it has asked for a new connection keeps this one.
    error = ProcRecvData(frame);
    return !ended_;
  };

  while (!thread().IsStopping() && !ended_ && error == 0) {
    const FrameConnection::Turn turn = connection.Receive(handler);
    OnBlockDone();
    if (turn.state != State::kAlive) {
      DebugTrace(turn.state == State::kLost ? "CIDataecv::RecvFromSvr Disconnect"
                                            : "CIDataRecv::RecvFromSvr Timeout");
      error = NET_ERR_TIMEOUT;
    } else if (error == 0 && keepAlive.RestartIfExpired()) {
      connection.SendEmptyFrame(STREAM_TYPE_KEEPALIVE, kFrameSendMs);
    }
    flow_.Add(turn.bytesReceived);
    flow_.CalcFlowRate();
  }
  if (!ended_) return error;
  connection.SendEmptyFrame(STREAM_TYPE_STOP, kFrameSendMs);
  return 0;
}

std::uint32_t CIDataRecv::ProcRecvData(const StreamFrame& frame) {
  if (const auto data = ReadDataFrame(frame)) {
    OnRecvData(*data);
  } else if (frame.type == STREAM_TYPE_END) {
    End(RECV_MSG_FINISHED, 0);
  } else if (frame.type == STREAM_TYPE_STATUS) {
    const auto status = ReadRecord<std::uint32_t>(frame.payload);
    if (status == NET_STATUS_RECONNECT) return NET_STATUS_RECONNECT;
    if (status) End(RECV_MSG_FAILED, *status);
  }
  return 0;
}

void CIDataRecv::End(std::uint32_t code, std::uint32_t value) {
  OnBlockDone();
  if (!std::exchange(ended_, true)) NotifyMsg(code, value);
}

}  // namespace core
