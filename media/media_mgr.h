#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/channel/server_source.h"
#include "core/sync/deadline.h"
#include "tessik.h"

namespace media {

class CSessBase;

// Of the server that an object may be given in place of the directory server.
inline constexpr std::size_t kLongestOwnHost = 31;

// What all of libstravo shares: the pools, the login's session, the directory server, and the
// sessions, which it keeps until the network pool has let go of them. Any thread may use it.
class CIMediaMgr final : public CTPThread, public core::ServerSource {
 public:
  static CIMediaMgr& Instance();

  // False when the thread pool cannot be started.
  bool Initialize(int flag);
  void UnInitialize();
  // For the library's unload: un-initialises, and lets go of every session.
  void Destroy();

  // 0 while the library is not initialised.
  ClientHandle GetPool() const { return pool_; }
  bool GetInitFlag() const { return initFlag_; }

  // Both look the directory server's name up.
  void SetSession(std::string_view session);
  void SetDirSvr(std::string_view host, std::uint16_t port);

  std::string GetSession() const override;
  std::string GetSvrIP() const override;
  std::uint16_t GetSvrPort() const override;
  // As last looked up.
  os::Endpoint GetDirAddr() const;

  void AddSession(std::shared_ptr<CSessBase> session);

 private:
  static constexpr std::uint32_t kSweepMs = 5000;

  // Deletes the sessions that nobody uses any more.
  int Run() override;
  void ResolveDirSvr();

  std::mutex lifeLock_;  // held while the pools start or stop
  std::atomic<ClientHandle> pool_ = 0;
  std::atomic<bool> initFlag_ = false;

  mutable std::mutex directoryLock_;
  std::string session_;
  std::string dirHost_;
  os::Endpoint dirAddr_;

  std::mutex registryLock_;
  std::vector<std::shared_ptr<CSessBase>> registry_;
  core::Deadline sweep_{kSweepMs};
};

}  // namespace media
