#include "panel/lang/text_file.h"

#include <windows.h>

#include <cstdio>
#include <iterator>
#include <memory>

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
  ProcessOpenFlags(path, flags);
  if (flags & (modeWrite | modeCreate)) return false;
  std::string bytes;
  if (!ReadAll(path, bytes)) return false;
  if (!unicodeText_) {
    lines_ = AnsiLines(bytes);
    return true;
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::span<const std::uint8_t> text(data + kBomSize, bytes.size() - kBomSize);
  for (const std::u16string& line : WideLines(text)) lines_.push_back(ToAnsi(line));
  return true;
}

void CStdioFileEx::ProcessOpenFlags(const std::string& path, unsigned& flags) {
  unicodeText_ = false;
  if ((flags & typeText) && !(flags & (modeCreate | modeWrite))) {
    unicodeText_ = DetectUnicodeBom(path);
    if (unicodeText_) flags = (flags & ~typeText) | typeBinary;
  }
  openFlags_ = flags;
}

bool CStdioFileEx::DetectUnicodeBom(const std::string& path) {
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  std::uint8_t bytes[kBomSize] = {};
  return std::fread(bytes, 1, kBomSize, file.get()) > 0 && HasUnicodeBom(bytes);
}

bool CStdioFileEx::ReadString(std::string& line) {
  if (next_ >= lines_.size()) return false;
  line = lines_[next_++];
  return true;
}

}  // namespace panel
