#pragma once

#include <string>

#include "core/os/file.h"
#include "core/sync/crit_section.h"

namespace core {

// A library's log: time-stamped lines in files of about 1 MiB, in the folder "Log" beside the
// host's executable, which LOG.INI keeps below a size. Any thread may write. No error is reported.
class CLogFile {
 public:
  static CLogFile& GetInstance();
  static void DestroyInstance();

  // `exeDir` ends with a separator. Reads LOG.INI, and opens no file before the first line.
  CLogFile(const std::string& exeDir, std::string exeBaseName);

  void SetName(std::string name);

  // Writes one line when `level` is at least the LEVEL of LOG.INI.
  [[gnu::format(printf, 3, 4)]] void Write(int level, const char* format, ...);

 private:
  void ReadIni(const std::string& path);
  void Open();
  void WriteLine(const std::string& text);

  const std::string folder_;
  const std::string exeBaseName_;
  int level_;
  int sizeMiB_;

  CCritSection lock_;
  std::string name_ = "unknow";
  os::File file_;
};

}  // namespace core
