/*
 * Reads what a client sends on an RTSP connection and composes the answers as text. Nothing is
 * remembered between requests: each answer follows from its request alone, and the session line is
 * the same for every client.
 */
#include "sim/services/rtsp.h"

namespace sim {
namespace {

constexpr char kDescription[] =
    "v=0\r\no=- 0 0 IN IP4 127.0.0.1\r\ns=Live\r\nt=0 0\r\n"
    "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\na=fmtp:96 packetization-mode=1\r\n";
constexpr char kSessionLine[] = "Session: 4711\r\n";

}  // namespace

std::string RtspRequest::Field(const std::string& name) const {
  // The line break in front keeps the name from matching inside another line. Upper and lower case
  // and the single space after the colon must match exactly.
  const std::string start = "\r\n" + name + ": ";
  const std::size_t found = text.find(start);
  if (found == text.npos) return "";
  const std::size_t value = found + start.size();
  return text.substr(value, text.find('\r', value) - value);
}

std::optional<RtspRequest> ReadRtspRequest(Connection& connection) {
  // A '$' marks an interleaved packet, whose length stands big-endian in bytes 2 and 3: 0x05 0x78
  // is 1400.
  if (connection.Peek() != '$') {
    const auto text = connection.ReadUntil("\r\n\r\n");
    return text ? std::optional(RtspRequest{*text}) : std::nullopt;
  }
  const auto head = connection.Read(4);
  const auto packet = head ? connection.Read((*head)[2] << 8 | (*head)[3]) : std::nullopt;
  if (!packet) return std::nullopt;
  const Bytes whole = Join({*head, *packet});
  return RtspRequest{{whole.begin(), whole.end()}};
}

Bytes RtspAnswer(const RtspRequest& request, int status, const std::string& lines,
                 const std::string& body) {
  std::string text = "RTSP/1.0 " + std::to_string(status) + (status < 400 ? " OK" : " Error");
  text += "\r\nCSeq: " + request.Field("CSeq") + "\r\n" + lines;
  if (!body.empty()) text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return Text(text + "\r\n" + body);
}

Bytes UsualRtspAnswer(const RtspRequest& request) {
  if (request.text.starts_with('$')) return {};
  const std::string method = request.Method();
  if (method == "OPTIONS") {
    return RtspAnswer(request, 200, "Public: DESCRIBE, SETUP, PLAY, SET_PARAMETER, TEARDOWN\r\n");
  }
  if (method == "DESCRIBE") {
    return RtspAnswer(request, 200, "Content-Type: application/sdp\r\n", kDescription);
  }
  // SETUP, PLAY and everything else end here. The client's Transport value is given back
  // unchanged, so the channels it proposed stand.
  const std::string transport = request.Field("Transport");
  return RtspAnswer(request, 200,
                    kSessionLine + (transport.empty() ? "" : "Transport: " + transport + "\r\n"));
}

}  // namespace sim
