// The panel's language file: its bytes as lines, ANSI or UTF-16LE, and each line as a key, a value
// and the key's number. Lines split where an independent split does, and a line is its key, "=" and
// its value, the number read as atoi would read it, without its overflow.
#include <climits>
#include <cstdlib>

#include "panel/lang/lang_lines.h"
#include "tests/fuzz/fuzz.h"

namespace {

using namespace sim;

// The pieces between line feeds, each without one carriage return at its end.
std::vector<std::string> Segments(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && text[at] != '\n') continue;
    if (at == text.size() && start == at) break;
    std::string line(text.substr(start, at - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = at + 1;
  }
  return lines;
}

int AtoiClamped(const std::string& key) {
  const long long value = std::strtoll(key.c_str(), nullptr, 10);
  return value > INT_MAX ? INT_MAX : value < -INT_MAX ? -INT_MAX : static_cast<int>(value);
}

void CheckLine(std::string_view text) {
  const auto line = panel::ParseLangLine(text);
  fuzz::Check(line.has_value() == (text.find('=') != text.npos), "a line without its key");
  if (!line) return;
  fuzz::Check(line->key.find('=') == line->key.npos && line->key + "=" + line->value == text,
              "a line is its key, \"=\" and its value");
  fuzz::Check(line->number == AtoiClamped(line->key), "the number of a key");
}

void CheckWideLines(fuzz::Input bytes) {
  std::size_t characters = 0;
  for (const std::u16string& line : panel::WideLines(bytes)) {
    fuzz::Check(line.find(u'\n') == line.npos && line.size() <= panel::kMaxWideLine,
                "a wide line with a line feed, or too long");
    characters += line.size();
  }
  fuzz::Check(characters <= bytes.size() / 2, "more characters than the bytes hold");
}

}  // namespace

std::vector<Bytes> fuzz::Seeds() {
  const std::u16string wide = u"52863=通道\r\nOk=确定\r\n2000=面板\r\n";
  Bytes utf16 = {0xFF, 0xFE};
  for (const char16_t c : wide) Append(utf16, U16(c));
  return {Text("52863=Channel\r\nOk=OK\nCancel=Cancel\n  -12x=minus\n99999999999=big\nno key\n"),
          utf16};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Input bytes(data, size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = panel::AnsiLines(text);
  fuzz::Check(lines == Segments(text), "the lines of an ANSI file");
  for (const std::string& line : lines) CheckLine(line);
  if (panel::HasUnicodeBom(bytes)) CheckWideLines(bytes.subspan(2));
  return 0;
}
