#include "panel/lang/text_file.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <span>

#include "panel/lang/lang_lines.h"

namespace panel {
namespace {

constexpr int kAnsiLine = 4096;
constexpr std::size_t kBomSize = 2;

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

bool ReadAll(const std::string& path, std::string& bytes) {
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  char buffer[16384];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
    bytes.append(buffer, read);
  }
  return !std::ferror(file.get());
}

// A line too long for the buffer becomes empty rather than keep the line before it.
std::string ToAnsi(const std::u16string& wide) {
  char ansi[kAnsiLine];
  const int length = WideCharToMultiByte(
      CP_ACP, WC_COMPOSITECHECK | WC_SEPCHARS, reinterpret_cast<const wchar_t*>(wide.data()),
      static_cast<int>(wide.size()), ansi, kAnsiLine, "#", nullptr);
  return std::string(ansi, length > 0 ? length : 0);
}

}  // namespace

bool CStdioFileEx::Open(const std::string& path, unsigned flags) {
  lines_.clear();
  next_ = 0;
  if (flags & (modeWrite | modeCreate)) return false;
  std::string bytes;
  if (!ReadAll(path, bytes)) return false;
  // A file read as text that begins with FF FE is UTF-16LE; the mark is no part of its first line.
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
  if (!(flags & typeText) || !HasUnicodeBom(data)) {
    lines_ = AnsiLines(bytes);
    return true;
  }
  for (const std::u16string& line : WideLines(data.subspan(kBomSize))) {
    lines_.push_back(ToAnsi(line));
  }
  return true;
}

bool CStdioFileEx::ReadString(std::string& line) {
  if (next_ >= lines_.size()) return false;
  line = lines_[next_++];
  return true;
}

}  // namespace panel
