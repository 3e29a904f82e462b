#include "core/channel/channel.h"

#include <new>

#include "core/log/debug_trace.h"
#include "core/net/server_list.h"
#include "core/net/transaction.h"

namespace core {
namespace {

constexpr std::uint32_t kLookupPauseMs = 500;
constexpr int kTransferSendBuffer = 102400;
constexpr int kTransferRecvBuffer = 4096000;

struct LookupAnswer {
  std::uint8_t result;
  std::optional<ServerAddrRecord> server;  // set when the result is 0
};

// Nothing when no usable answer came.
std::optional<LookupAnswer> DoRequire2Server(const ServerSource& source,
                                             const LookupRequest& request, const os::Event* stop) {
  const Command command = request.kind == SVR_KIND_QUERY ? kQueryLookupCommand : kLookupCommand;
  const auto reply =
      UdpTransactNew(source.GetServer(), {command, source.GetSession(), AsBytes(request)}, stop);
  if (!reply) return std::nullopt;
  if (reply->result != 0) return LookupAnswer{reply->result};
  const auto server = ReadRecord<ServerAddrRecord>(reply->body);
  if (!server) return std::nullopt;
  return LookupAnswer{0, server};
}

}  // namespace

CChannel::Attempt CChannel::Attempt::Answered(os::Socket socket, std::uint8_t result,
                                              std::optional<std::uint8_t> retryResult) {
  return {result == 0 ? std::move(socket) : os::Socket(), result, result == retryResult};
}

bool CChannel::StartWith(const std::function<bool()>& prepare) {
  const CAutoLock lock(startLock_);
  return !thread_.IsHeld() && prepare() && thread_.Start([this] {
    try {
      Process();
    } catch (const std::bad_alloc&) {
      NotifyFailure(NET_ERR_SVR_FAIL);
    }
  });
}

void CChannel::NotifyMsg(std::uint32_t code, std::uint32_t value) const {
  if (!thread_.IsStopping()) onMessage_.Call(code, value);
}

std::optional<ServerAddrRecord> CChannel::Require2Server(const LookupRequest& request,
                                                         int attempts) const {
  for (int count = 1; count <= attempts && !thread_.IsStopping(); ++count) {
    DebugTrace("%s::Require2Server nCount:%d", name_, count);
    if (const auto answer = DoRequire2Server(source_, request, thread_.StopEvent())) {
      if (!answer->server) NotifyFailure(answer->result);
      return answer->server;
    }
    if (count < attempts) thread_.Pause(kLookupPauseMs);
  }
  NotifyFailure(NET_ERR_SVR_FAIL);
  return std::nullopt;
}

os::Socket CChannel::ConnectServer(const ServerAddrRecord& server) const {
  return ConnectServerList(BuildServerList(server, source_.GetSvrIP()), server.port,
                           thread_.StopEvent());
}

os::Socket CChannel::ConnectForTransfer(const ServerAddrRecord& server) const {
  os::Socket socket = ConnectServer(server);
  if (socket) {
    os::NetSetSendBuf(socket, kTransferSendBuffer);
    os::NetSetRecvBuf(socket, kTransferRecvBuffer);
  }
  return socket;
}

}  // namespace core
