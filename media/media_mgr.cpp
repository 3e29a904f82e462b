#include "media/media_mgr.h"

#include "core/base/immortal.h"
#include "duven.h"
#include "media/session/sess_base.h"
#include "pellar.h"

namespace media {
namespace {

constexpr int kPoolConnections = 128;
constexpr int kPoolBuffers = 2000;
constexpr int kPoolThreads = 2;
constexpr std::size_t kLongestSession = 39;
constexpr std::size_t kLongestHost = 79;

void StopNetworkPool() {
  PELLAR_StopPellar();
  PELLAR_UnInitialize();
}

}  // namespace

CIMediaMgr& CIMediaMgr::Instance() { return core::Immortal<CIMediaMgr>(); }

bool CIMediaMgr::Initialize(int flag) {
  const std::lock_guard lock(lifeLock_);
  if (pool_) return true;
  DUVEN_Initialize(flag);
  PELLAR_Initialize();
  PELLAR_StartPellar(kPoolConnections, kPoolBuffers);
  TESSIK_Initialize();
  initFlag_ = flag != 0;
  pool_ = TESSIK_StartTessik(kPoolThreads);
  if (!pool_) {
    StopNetworkPool();
    return false;
  }
  TESSIK_AddTPThread(pool_, this);
  return true;
}

void CIMediaMgr::UnInitialize() {
  const std::lock_guard lock(lifeLock_);
  if (!pool_) return;
  DUVEN_UnInitialize(0);
  StopNetworkPool();
  TESSIK_DelTPThread(this);
  TESSIK_StopTessik(pool_.exchange(0));
  TESSIK_UnInitialize();
}

void CIMediaMgr::Destroy() {
  UnInitialize();
  const std::scoped_lock lock(directoryLock_, registryLock_);
  std::string().swap(session_);
  std::string().swap(dirHost_);
  decltype(registry_)().swap(registry_);
}

void CIMediaMgr::SetSession(std::string_view session) {
  {
    const std::lock_guard lock(directoryLock_);
    session_ = session.substr(0, kLongestSession);
  }
  ResolveDirSvr();
}

void CIMediaMgr::SetDirSvr(std::string_view host, std::uint16_t port) {
  {
    const std::lock_guard lock(directoryLock_);
    dirHost_ = host.substr(0, kLongestHost);
    dirAddr_.port = port;
  }
  ResolveDirSvr();
}

// A lookup can take seconds, and every running stream needs the lock meanwhile.
void CIMediaMgr::ResolveDirSvr() {
  const std::string host = GetSvrIP();
  const auto address = os::NetResolveHost(host);
  const std::lock_guard lock(directoryLock_);
  if (address && host == dirHost_) dirAddr_.address = *address;
}

std::string CIMediaMgr::GetSession() const {
  const std::lock_guard lock(directoryLock_);
  return session_;
}

std::string CIMediaMgr::GetSvrIP() const {
  const std::lock_guard lock(directoryLock_);
  return dirHost_;
}

std::uint16_t CIMediaMgr::GetSvrPort() const { return GetDirAddr().port; }

os::Endpoint CIMediaMgr::GetDirAddr() const {
  const std::lock_guard lock(directoryLock_);
  return dirAddr_;
}

void CIMediaMgr::AddSession(std::shared_ptr<CSessBase> session) {
  const std::lock_guard lock(registryLock_);
  registry_.push_back(std::move(session));
}

int CIMediaMgr::Run() {
  if (sweep_.RestartIfExpired()) {
    const std::lock_guard lock(registryLock_);
    std::erase_if(registry_, [](const std::shared_ptr<CSessBase>& session) {
      return session.use_count() == 1 && session->CanBeDeleted();
    });
  }
  return 1;
}

}  // namespace media
