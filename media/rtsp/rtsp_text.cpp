#include "media/rtsp/rtsp_text.h"

#include <algorithm>
#include <charconv>

namespace media {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kLineEnds = "\r\n";

std::string_view From(std::string_view text, std::size_t position) {
  return text.substr(std::min(position, text.size()));
}

std::string_view SkipBlanks(std::string_view text) {
  return From(text, text.find_first_not_of(kBlanks));
}

std::optional<std::uint32_t> LeadingNumber(std::string_view text) {
  std::uint32_t number = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  return result.ec == std::errc() ? std::optional(number) : std::nullopt;
}

std::uint32_t NumberField(std::string_view header, std::string_view name) {
  return LeadingNumber(GetHeaderField(header, name).value_or("")).value_or(0);
}

}  // namespace

std::optional<std::size_t> FindHeaderEnd(std::string_view text) {
  constexpr std::string_view kEmptyLine = "\r\n\r\n";
  const std::size_t position = text.find(kEmptyLine);
  if (position == text.npos) return std::nullopt;
  return position + kEmptyLine.size();
}

std::optional<std::string_view> GetHeaderField(std::string_view header, std::string_view name) {
  while (!header.empty()) {
    const std::string_view line(header.begin(), std::ranges::find_first_of(header, kLineEnds));
    if (line.starts_with(name)) return SkipBlanks(line.substr(name.size()));
    header = From(header, line.size() + 1);
  }
  return std::nullopt;
}

std::optional<RtspResponse> ParseResponse(std::string_view header) {
  if (!header.starts_with("RTSP/")) return std::nullopt;
  const auto status = LeadingNumber(SkipBlanks(From(header, header.find_first_of(" \t\r\n"))));
  const std::uint32_t cseq = NumberField(header, "CSeq:");
  if (!status || cseq == 0) return std::nullopt;
  return RtspResponse{*status, cseq, NumberField(header, "Content-Length:"), header};
}

std::string Base64Encode(std::string_view text) {
  constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  for (; !text.empty(); text = From(text, 3)) {
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      group = group << 8 | (i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
    }
    for (std::size_t i = 0; i < 4; ++i) {
      encoded += i <= text.size() ? kDigits[(group >> (18 - 6 * i)) % kDigits.size()] : '=';
    }
  }
  return encoded;
}

}  // namespace media
