#include "core/log/log_file.h"

#include <cstdarg>
#include <utility>

#include "core/base/fmt_string.h"
#include "core/log/log_dir.h"
#include "core/os/process.h"

namespace core {
namespace {

constexpr int kDefaultLevel = 2;
constexpr int kDefaultSizeMiB = 5;
constexpr int kLargestSizeMiB = 1024;
constexpr std::size_t kLongestLine = 10239;

// Made while the library is loaded and destroyed while it is unloaded, so it needs no lock.
CLogFile* g_instance = nullptr;

CFmtString FormatSysTime(const ClientTime& time) {
  return CFmtString::Format("%4d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day,
                            time.hour, time.minute, time.second);
}

}  // namespace

CLogFile& CLogFile::GetInstance() {
  if (!g_instance) g_instance = new CLogFile(GetExeDir(), GetExeBaseName());
  return *g_instance;
}

void CLogFile::DestroyInstance() { delete std::exchange(g_instance, nullptr); }

CLogFile::CLogFile(const std::string& exeDir, std::string exeBaseName)
    : folder_(exeDir + "Log" + os::kPathSeparator), exeBaseName_(std::move(exeBaseName)) {
  ReadIni(exeDir + "LOG.INI");
}

void CLogFile::SetName(std::string name) {
  const CAutoLock lock(lock_);
  name_ = std::move(name);
}

void CLogFile::Write(int level, const char* format, ...) {
  if (level < level_) return;
  std::va_list values;
  va_start(values, format);
  const CFmtString text = CFmtString::FormatList(format, values);
  va_end(values);

  const CAutoLock lock(lock_);
  if (!file_ || file_.Size() > kMiB) Open();
  WriteLine(text.GetData());
}

void CLogFile::ReadIni(const std::string& path) {
  level_ = os::ReadIniInt(path, "LOG", "LEVEL", kDefaultLevel);
  sizeMiB_ = os::ReadIniInt(path, "LOG", "SIZE", kDefaultSizeMiB);
  if (sizeMiB_ < kDefaultSizeMiB || sizeMiB_ > kLargestSizeMiB) sizeMiB_ = kDefaultSizeMiB;
}

void CLogFile::Open() {
  file_ = {};
  PruneLogDir(folder_, sizeMiB_);
  MakeDirs(folder_);
  const std::string now = FormatSysTime(os::LocalTime()).Replace(':', '-').GetData();
  file_ = os::File::OpenToUpdate(folder_ + exeBaseName_ + "----" + name_ + "----" + now + "----" +
                                 now + ".log");
}

void CLogFile::WriteLine(const std::string& text) {
  const auto end = file_.Size();
  if (!end) return;
  const ClientTime now = os::LocalTime();
  const CFmtString line =
      CFmtString::Format("%04d-%02d-%02d   %02d:%02d:%02d   %s\r\n", now.year, now.month, now.day,
                         now.hour, now.minute, now.second, text.c_str());
  // A line that did not fit whole, as on a full disk, would run into the next one.
  if (!file_.WriteAt(*end, TextBytes(std::string_view(line.GetData()).substr(0, kLongestLine)))) {
    file_.Resize(*end);
  }
}

}  // namespace core
