#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/channel/server_source.h"
#include "core/sync/host_callback.h"
#include "core/sync/work_thread.h"
#include "platform/login/login_wire.h"

namespace platform {

// The login to the directory server. It owns the login thread and that thread's UDP socket, and
// holds the current server and session for every other family. Any thread may call the public
// functions; the getters wait for nothing, so callbacks and workers may use them freely.
class CIDirLogin final : public core::ServerSource {
 public:
  // What the last login established. It outlasts that login, until the next one or a Reset.
  struct State {
    bool loggedIn = false;
    core::FixedText<80> host;
    os::Endpoint server;  // what `host` stood for when it answered
    Session session;
  };

  static CIDirLogin& Instance();

  void RegLoginMsg(void* user, LoginMsgCallBack callback) { onMessage_.Set(user, callback); }
  // False when there is no socket or thread to be had.
  bool LoginDirSvr(const core::HostPort& server, std::string_view name, std::string_view user,
                   std::string_view password);
  void Logout();
  // Logs out and becomes as new. The object itself stays, since open channels still read it.
  void Reset();

  State GetState() const;
  std::string GetSvrIP() const override { return std::string(GetState().host.view()); }
  std::uint16_t GetSvrPort() const override { return GetState().server.port; }
  std::string GetSession() const override { return std::string(GetState().session.view()); }

  // Two blocking requests that need no login. Each gives the server's result, or 1 without one.
  static int CheckLogin(std::string_view user, std::string_view password,
                        const core::HostPort& server);
  int FreePresetGet(core::DeviceId device, std::uint32_t value, const core::HostPort& server,
                    std::uint32_t& preset);

 private:
  using HostText = decltype(State::host);

  struct Target {
    HostText host;
    std::uint16_t port = 0;
  };
  // The addresses of the last redirect. They are kept across logins.
  struct Redirect {
    std::vector<std::string> hosts;
    std::size_t next = 0;
  };
  // What follows the end of a login.
  enum class Relogin { kNever, kAtOnce, kAfterInterval };
  // How the wait for a login answer ended.
  struct Awaited {
    std::optional<LoginReply> reply;
    bool silence = false;
  };

  // The login thread; see login_process.cpp.
  void LoginProcess();
  int DoLogin();
  Awaited AwaitLoginReply(os::Ipv4Address server) const;
  Target FollowRedirect(const LoginReply& reply);
  void Establish(const HostText& host, os::Endpoint server, const Session& session);
  Relogin KeepAlive();
  std::optional<Relogin> AnalyRecvData(const core::Datagram& datagram);
  void EndLogin(int code);
  void SetLoggedOut();
  void NotifyMsg(int code) const;
  bool Send(core::Command command, core::Bytes body, os::Endpoint to, std::uint32_t ms);
  std::optional<core::Datagram> Receive(core::MutableBytes buffer, os::Ipv4Address from,
                                        const core::Deadline& deadline) const;

  core::HostCallback<LoginMsgCallBack> onMessage_;
  std::atomic<std::uint16_t> sequence_ = 0;

  mutable std::mutex stateLock_;
  State state_;

  // These belong to the login thread while there is one, and else to the holder of the lock.
  core::CCritSection controlLock_;
  os::Socket socket_;
  Target configured_;
  LoginReqRecord request_;
  Redirect redirect_;

  core::CWorkThread thread_;
};

}  // namespace platform
