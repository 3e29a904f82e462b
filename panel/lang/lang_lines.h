// The bytes of a language file as lines and keys, without the system: what a line is, and what a
// line says. The file itself is read by CStdioFileEx.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace panel {

// UTF-16LE files begin with FF FE.
bool HasUnicodeBom(std::span<const std::uint8_t> bytes);

// The lines of an 8-bit text: each ends at a line feed, which is not part of it, nor one carriage
// return before it.
std::vector<std::string> AnsiLines(std::string_view bytes);

// The lines of UTF-16LE text after its mark: the same, but a line longer than 4095 characters
// comes in pieces, and an odd last byte is dropped.
inline constexpr std::size_t kMaxWideLine = 4095;
std::vector<std::u16string> WideLines(std::span<const std::uint8_t> bytes);

// One "key=value" line: the key is all before the first "=", the value all after it; neither is
// trimmed. `number` is the key read as a decimal number the way atoi reads it (blanks and a sign
// first, then digits; 0 without any).
struct LangLine {
  std::string key;
  std::string value;
  int number = 0;
};
std::optional<LangLine> ParseLangLine(std::string_view line);

}  // namespace panel
