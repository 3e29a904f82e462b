#pragma once

#include <optional>
#include <string>

#include "sim/net/connection.h"

// The server's side of RTSP.
namespace sim {

struct RtspRequest {
  std::string text;  // all of it

  std::string Method() const { return text.substr(0, text.find(' ')); }
  // Empty when there is no such line.
  std::string Field(const std::string& name) const;
};

// A request, or one interleaved packet with its four leading bytes, whose method is then no word.
std::optional<RtspRequest> ReadRtspRequest(Connection& connection);

// Each of `lines` ends with CR LF.
Bytes RtspAnswer(const RtspRequest& request, int status = 200, const std::string& lines = "",
                 const std::string& body = "");

// What a server that has one H.264 track answers. Nothing for an interleaved packet.
Bytes UsualRtspAnswer(const RtspRequest& request);

}  // namespace sim
