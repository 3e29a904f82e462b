#include "core/library/scopes.h"

#include "core/log/log_file.h"
#include "core/os/process.h"
#include "core/os/socket.h"
#include "core/sync/work_thread.h"

namespace core {

LogScope::LogScope(const char* libraryName) { CLogFile::GetInstance().SetName(libraryName); }

LogScope::~LogScope() {
  if (!os::OtherThreadsWereKilled()) CLogFile::DestroyInstance();
}

NetScope::NetScope() { os::NetStartup(); }

NetScope::~NetScope() {
  if (!os::OtherThreadsWereKilled()) os::NetCleanup();
}

LibraryScope::~LibraryScope() {
  if (os::OtherThreadsWereKilled()) return;
  onUnload_();
  CWorkThread::StopAll();
}

}  // namespace core
