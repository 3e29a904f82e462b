#include "core/log/log_dir.h"

#include <algorithm>

#include "core/os/process.h"

namespace core {

std::string GetExeDir() {
  const std::string path = os::ExePath();
  return path.substr(0, os::FindLastSeparator(path) + 1);
}

std::string GetExeBaseName() {
  const std::string path = os::ExePath();
  const std::string name = path.substr(os::FindLastSeparator(path) + 1);
  return name.substr(0, name.rfind('.'));
}

void MakeDirs(const std::string& path) {
  const std::size_t cut = os::FindLastSeparator(path);
  if (os::PathExists(path) || cut == std::string::npos) return;
  MakeDirs(path.substr(0, cut));
  os::MakeDirectory(path);
}

std::vector<LogFileEntry> ScanLogDir(const std::string& folder) {
  std::vector<LogFileEntry> files = os::ListFiles(folder);
  std::ranges::stable_sort(files, {}, &LogFileEntry::writeTime);
  return files;
}

void PruneLogDir(const std::string& folder, int limitMiB) {
  const std::vector<LogFileEntry> files = ScanLogDir(folder);
  std::uint64_t total = 0;
  for (const LogFileEntry& file : files) total += file.size;
  for (const LogFileEntry& file : files) {
    if (total < limitMiB * kMiB) return;
    if (os::RemoveFile(file.path)) total -= file.size;
  }
}

}  // namespace core
