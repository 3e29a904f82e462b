#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace panel {

// A text file read line by line, ANSI or UTF-16LE alike: a file that begins with FF FE and is
// opened for reading as text is UTF-16LE, and its lines come back in the process's ANSI code
// page, "#" standing for what the code page lacks. The file is read whole when it is opened and
// closed at once; the panel only reads text files.
class CStdioFileEx {
 public:
  enum OpenFlags : unsigned {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeCreate = 0x1000,
    typeText = 0x4000,
  };

  // False when the file cannot be read. Writing is not offered.
  bool Open(const std::string& path, unsigned flags);
  // False after the last line.
  bool ReadString(std::string& line);

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

}  // namespace panel
