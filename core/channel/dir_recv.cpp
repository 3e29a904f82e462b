#include "core/channel/dir_recv.h"

#include "core/channel/frame_connection.h"
#include "core/log/debug_trace.h"
#include "core/net/transaction.h"

namespace core {
namespace {

constexpr int kTries = 2;
constexpr std::uint32_t kAnswerMs = 12000;
constexpr std::uint32_t kKeepAliveMs = 3000;
constexpr std::uint32_t kKeepAliveSendMs = 10000;

}  // namespace

os::Socket CIDirRecv::Connect() const {
  if (queryServer_) return ConnectServer(*queryServer_);
  return NetConnectHost(source().GetServer(), kConnectMs, thread().StopEvent());
}

CChannel::Attempt CIDirRecv::SendQuery(Command command, Bytes body,
                                       std::optional<std::uint8_t> retryResult) const {
  os::Socket socket = Connect();
  if (!socket) return {};
  const CmdRequest request{command, source().GetSession(), body};
  const auto reply = TcpHandshake(socket, request, 0, kAnswerMs, thread().StopEvent());
  if (!reply) return {};
  return Attempt::Answered(std::move(socket), reply->result, retryResult);
}

void CIDirRecv::Process() {
  if (lookup_) {
    queryServer_ = Require2Server({SVR_KIND_QUERY, {}});
    if (!queryServer_) return;
  }
  Attempt attempt;
  for (int tries = 0; tries < kTries && attempt.retry && !thread().IsStopping(); ++tries) {
    DebugTrace("CIDirRecv::SendRequest");
    attempt = SendRequest();
    if (attempt.socket) return RecvProcess(std::move(attempt.socket));
  }
  NotifyFailure(attempt.error);
}

void CIDirRecv::RecvProcess(os::Socket socket) {
  FrameConnection connection(std::move(socket), thread().StopEvent());
  Deadline keepAlive(kKeepAliveMs);
  bool finished = false;
  const FrameConnection::FrameHandler handler = [&](const StreamFrame& frame) {
    if (const auto data = ReadDataFrame(frame)) OnRecvData(*data);
    finished = frame.type == STREAM_TYPE_END;
    return !finished;
  };

  while (!thread().IsStopping()) {
    const FrameConnection::State state = connection.Receive(handler).state;
    if (finished) return NotifyMsg(RECV_MSG_FINISHED, 0);
    if (state != FrameConnection::State::kAlive) return NotifyFailure(NET_ERR_TIMEOUT);
    if (keepAlive.RestartIfExpired()) {
      connection.SendEmptyFrame(STREAM_TYPE_KEEPALIVE, kKeepAliveSendMs);
    }
  }
}

}  // namespace core
