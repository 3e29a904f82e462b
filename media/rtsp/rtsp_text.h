#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The texts of RTSP (RFC 2326).
namespace media {

struct RtspResponse {
  std::uint32_t status;
  std::uint32_t cseq;
  std::uint32_t contentLength;
  std::string_view header;  // the whole block, in the receiver's buffers
};

// The length of the header block at the front, its empty line included; nothing while it is cut.
std::optional<std::size_t> FindHeaderEnd(std::string_view text);

// What follows `name` in the first line that begins with it, without the leading blanks.
std::optional<std::string_view> GetHeaderField(std::string_view header, std::string_view name);

// Nothing when the block has no status line or no CSeq.
std::optional<RtspResponse> ParseResponse(std::string_view header);

std::string Base64Encode(std::string_view text);

}  // namespace media
