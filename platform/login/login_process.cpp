// The half of CIDirLogin that runs on the login thread.
#include <array>

#include "core/log/debug_trace.h"
#include "core/log/log_file.h"
#include "core/net/server_list.h"
#include "mirrel.h"
#include "platform/login/dev_change.h"
#include "platform/login/dir_login.h"
#include "stravo.h"

namespace platform {
namespace {

constexpr std::uint32_t kLoginSendMs = 5000;
constexpr std::uint32_t kLoginAnswerMs = 5000;
constexpr std::uint32_t kReloginMs = 10000;
constexpr std::uint32_t kKeepAliveMs = 10000;
constexpr std::uint32_t kSilenceMs = 30000;
constexpr std::uint32_t kShortSendMs = 100;
constexpr std::uint32_t kFailedReceivePauseMs = 50;

constexpr int kSendsPerAttempt = 3;
constexpr int kSendsBeforeNextAddress = 2;
constexpr int kDropsPerSend = 3;
// Moving on to a redirect's next address restarts the count of sends, so servers that redirect to
// one another could otherwise keep an attempt going for ever.
constexpr int kRedirectsPerAttempt = 8;
constexpr int kLogoutSends = 2;
constexpr int kDisconnectLogLevel = 2;

}  // namespace

void CIDirLogin::LoginProcess() {
  for (bool first = true; !thread_.IsStopping(); first = false) {
    const int code = DoLogin();
    NotifyMsg(code);
    const core::Deadline interval(kReloginMs);

    Relogin next = Relogin::kAfterInterval;
    if (code == GPS_LOGIN_SUC) {
      next = KeepAlive();
    } else if (first || code == GPS_LOGIN_ERR_4) {
      next = Relogin::kNever;
    }
    if (next == Relogin::kNever) return;
    if (next == Relogin::kAfterInterval) thread_.Pause(interval.Remaining());
  }
}

// One attempt, which returns the code for the host.
int CIDirLogin::DoLogin() {
  Target target = configured_;
  int sends = 0;
  int redirects = 0;
  while (sends < kSendsPerAttempt && redirects < kRedirectsPerAttempt && !thread_.IsStopping()) {
    ++sends;
    const auto server = core::NetResolve({std::string(target.host.view()), target.port});
    if (!server || !Send(kLoginCommand, core::AsBytes(request_), *server, kLoginSendMs)) continue;

    const auto [reply, silence] = AwaitLoginReply(server->address);
    if (reply && reply->redirect) {
      target = FollowRedirect(*reply);
      ++redirects;
    } else if (reply) {
      if (reply->code == GPS_LOGIN_SUC) Establish(target.host, *server, reply->session);
      return reply->code;
    } else if (silence && sends >= kSendsBeforeNextAddress &&
               redirect_.next < redirect_.hosts.size()) {
      target.host.assign(redirect_.hosts[redirect_.next++]);
      sends = 0;
    }
  }
  return GPS_LOGIN_FAILED;
}

CIDirLogin::Awaited CIDirLogin::AwaitLoginReply(os::Ipv4Address server) const {
  std::array<std::uint8_t, core::kMaxDatagram> buffer;
  for (int dropped = 0; dropped < kDropsPerSend; ++dropped) {
    const auto datagram = Receive(buffer, server, core::Deadline(kLoginAnswerMs));
    if (!datagram) return {.silence = !thread_.IsStopping()};
    if (const auto reply = ParseLoginReply(datagram->bytes)) return {reply};
  }
  return {};
}

CIDirLogin::Target CIDirLogin::FollowRedirect(const LoginReply& reply) {
  redirect_ = {core::BuildServerList(*reply.redirect, configured_.host.view()), 1};
  const std::lock_guard lock(stateLock_);
  state_.session = reply.session;
  return {HostText(redirect_.hosts.front()), reply.redirect->port};
}

// All is in place before the host hears of the login, so that it can start work from its callback.
void CIDirLogin::Establish(const HostText& host, os::Endpoint server, const Session& session) {
  std::unique_lock lock(stateLock_);
  state_ = {true, host, server, session};
  lock.unlock();

  const std::string sessionText(session.view());
  STRAVO_SetDirSvr(std::string(host.view()).c_str(), server.port);
  STRAVO_SetSession(sessionText.c_str());
  MIRREL_SetSession(sessionText.c_str());
}

// Runs for as long as the login is up. It looks no name up, so the logout goes out even while the
// library is being unloaded.
CIDirLogin::Relogin CIDirLogin::KeepAlive() {
  const os::Endpoint server = GetState().server;
  std::array<std::uint8_t, core::kMaxDatagram> buffer;
  core::Deadline keepAlive(kKeepAliveMs);
  core::Deadline silence(kSilenceMs);
  while (!thread_.IsStopping()) {
    if (keepAlive.RestartIfExpired()) Send(kKeepAliveCommand, {}, server, kShortSendMs);
    const core::Deadline& sooner =
        keepAlive.Remaining() < silence.Remaining() ? keepAlive : silence;
    if (const auto datagram = Receive(buffer, server.address, sooner)) {
      silence.Restart();
      if (const auto next = AnalyRecvData(*datagram)) return *next;
    } else if (silence.Expired()) {
      core::CLogFile::GetInstance().Write(kDisconnectLogLevel,
                                          "CIDirLogin::LoginProcess GPS_LOGIN_DISCNT");
      EndLogin(GPS_LOGIN_DISCNT);
      return Relogin::kAtOnce;
    }
  }
  SetLoggedOut();
  for (int sent = 0; sent < kLogoutSends; ++sent) Send(kLogoutCommand, {}, server, kShortSendMs);
  return Relogin::kNever;
}

// Nothing while the login stays up.
std::optional<CIDirLogin::Relogin> CIDirLogin::AnalyRecvData(const core::Datagram& datagram) {
  const auto notice = ParseNotice(datagram.bytes);
  if (!notice) return std::nullopt;

  std::optional<Relogin> next;
  switch (notice->effect) {
    case Notice::Effect::kNone: break;
    case Notice::Effect::kUnknown:
      core::DebugTrace("CIDirLogin::AnalyRecvData unkown Packet:%d", notice->command);
      break;
    case Notice::Effect::kDevicesChanged: CIDevChange::Instance().Notify(notice->code); break;
    case Notice::Effect::kDropped: next = Relogin::kAfterInterval; break;
    case Notice::Effect::kLoggedOff: next = Relogin::kNever; break;
  }
  if (next) EndLogin(notice->code);
  if (notice->answer) {
    core::NetSendTo(socket_, core::AsBytes(*notice->answer), datagram.sender, kShortSendMs,
                    nullptr);
  }
  return next;
}

void CIDirLogin::EndLogin(int code) {
  SetLoggedOut();
  NotifyMsg(code);
}

void CIDirLogin::SetLoggedOut() {
  const std::lock_guard lock(stateLock_);
  state_.loggedIn = false;
}

// A host that is ending the login would take a late code for the outcome of its next one.
void CIDirLogin::NotifyMsg(int code) const {
  if (!thread_.IsStopping()) onMessage_.Call(code);
}

bool CIDirLogin::Send(core::Command command, core::Bytes body, os::Endpoint to, std::uint32_t ms) {
  const core::Buffer packet = core::PackCmdPacket({command, GetSession(), body, ++sequence_});
  return core::NetSendTo(socket_, packet, to, ms, thread_.StopEvent());
}

// Nothing only at the deadline or the stop: a receive that fails is no reason to give up early.
std::optional<core::Datagram> CIDirLogin::Receive(core::MutableBytes buffer, os::Ipv4Address from,
                                                  const core::Deadline& deadline) const {
  do {
    const auto datagram =
        core::NetRecvFromPeer(socket_, buffer, from, deadline, thread_.StopEvent());
    if (datagram) return datagram;
  } while (!deadline.Expired() && thread_.Pause(kFailedReceivePauseMs));
  return std::nullopt;
}

}  // namespace platform
