#include "panel/lang/lang_lines.h"

#include <climits>

namespace panel {
namespace {

constexpr std::uint16_t kBom = 0xFEFF;

template <class Text>
void DropLineEnd(Text& line) {
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

// atoi's reading, without its undefined overflow: blanks, a sign, digits.
int KeyNumber(std::string_view key) {
  std::size_t at = 0;
  while (at < key.size() && (key[at] == ' ' || (key[at] >= '\t' && key[at] <= '\r'))) ++at;
  bool negative = false;
  if (at < key.size() && (key[at] == '+' || key[at] == '-')) negative = key[at++] == '-';
  long long value = 0;
  for (; at < key.size() && key[at] >= '0' && key[at] <= '9'; ++at) {
    value = value * 10 + (key[at] - '0');
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

bool HasUnicodeBom(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && (bytes[0] | bytes[1] << 8) == kBom;
}

std::vector<std::string> AnsiLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string line(bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1));
    bytes.remove_prefix(line.size());
    DropLineEnd(line);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::u16string> WideLines(std::span<const std::uint8_t> bytes) {
  std::vector<std::u16string> lines;
  std::u16string line;
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    line.push_back(static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8));
    if (line.back() == u'\n' || line.size() == kMaxWideLine) {
      DropLineEnd(line);
      lines.push_back(std::move(line));
      line.clear();
    }
  }
  if (!line.empty()) {
    DropLineEnd(line);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::optional<LangLine> ParseLangLine(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  LangLine parsed{std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))};
  parsed.number = KeyNumber(parsed.key);
  return parsed;
}

}  // namespace panel
