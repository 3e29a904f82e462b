// What an RTSP server sends: responses and interleaved packets. However the stream is cut, the
// packets and responses that come out are those that a plain scan of the whole stream finds.
#include <string>

#include "media/rtsp/rtsp_splitter.h"
#include "tests/fuzz/fuzz.h"

namespace {

using namespace sim;
using media::RtspSplitter;
using Kind = RtspSplitter::Kind;

// A packet or a response, as text.
using Items = std::vector<std::string>;

std::string DescribePacket(std::uint8_t channel, std::string_view packet) {
  return "packet " + std::to_string(channel) + ":" + std::string(packet);
}

std::string DescribeResponse(const media::RtspResponse& response) {
  return "response " + std::to_string(response.status) + " " + std::to_string(response.cseq) + " " +
         std::to_string(response.contentLength) + " " + std::string(response.header);
}

std::string Describe(const RtspSplitter::Item& item) {
  if (item.kind == Kind::kPacket) {
    return DescribePacket(item.channel,
                          {reinterpret_cast<const char*>(item.packet.data()), item.packet.size()});
  }
  return DescribeResponse(item.response);
}

// In the header mode a response's header block runs to the first empty line, and a block that is
// no response is skipped whole; in the RTP mode only the bytes up to the next "$" or "RTSP" are.
// The header text is left to the parser under test.
Items Scan(std::string_view stream, std::size_t responsesBeforeRtp) {
  constexpr std::size_t kHead = 4;
  Items items;
  std::size_t responses = 0;
  for (std::size_t at = 0; at < stream.size();) {
    const std::string_view rest = stream.substr(at);
    const bool rtpMode = responses >= responsesBeforeRtp;
    if (rest[0] == '$') {
      if (rest.size() < kHead) break;
      const std::size_t length = std::uint8_t(rest[2]) << 8 | std::uint8_t(rest[3]);
      if (rest.size() < kHead + length) break;
      items.push_back(DescribePacket(std::uint8_t(rest[1]), rest.substr(kHead, length)));
      at += kHead + length;
    } else if (rtpMode && !std::string_view("RTSP").starts_with(rest.substr(0, 4))) {
      ++at;
    } else if (const std::size_t end = rest.find("\r\n\r\n"); end == rest.npos) {
      break;
    } else if (const auto response = media::ParseResponse(rest.substr(0, end + 4)); !response) {
      at += end + 4;
    } else if (rest.size() < end + 4 + response->contentLength) {
      break;
    } else {
      items.push_back(DescribeResponse(*response));
      at += end + 4 + response->contentLength;
      ++responses;
    }
  }
  return items;
}

// The session leaves the header mode once PLAY has been answered, here after the n-th response.
Items Split(const std::vector<fuzz::Input>& blocks, std::size_t responsesBeforeRtp) {
  RtspSplitter splitter;
  std::size_t responses = 0;
  if (responsesBeforeRtp == 0) splitter.EnterRtpMode();
  Items items;
  for (const fuzz::Input block : blocks) {
    const Bytes copy(block.begin(), block.end());
    splitter.Append(copy);
    for (auto item = splitter.Next(); item.kind != Kind::kNeedMore; item = splitter.Next()) {
      if (item.kind == Kind::kJunk) continue;  // skipped in steps that depend on the cuts
      fuzz::Check(item.kind != Kind::kOverflow, "overflow below the capacity");
      items.push_back(Describe(item));
      if (item.kind == Kind::kResponse && ++responses == responsesBeforeRtp) {
        splitter.EnterRtpMode();
      }
    }
  }
  return items;
}

Bytes Interleaved(std::uint8_t channel, const Bytes& packet) {
  const auto size = static_cast<std::uint16_t>(packet.size());
  return Join(
      {{'$', channel, static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)},
       packet});
}

}  // namespace

std::vector<Bytes> fuzz::Seeds() {
  return {
      WithCuts(Join({Text("RTSP/1.0 200 OK\r\nCSeq: 1\r\nSession: 42\r\n\r\n"),
                     Text("RTSP/1.0 200 OK\r\nCSeq: 2\r\nContent-Length: 4\r\n\r\nv=0\n"),
                     Interleaved(2, Text("rtp")), Text("junk"), Interleaved(0, Zeros(20))})),
      WithCuts(Join({Text("RTSP/1.0 454 Session Not Found\r\nCSeq: 9\r\n\r\n"), Text("$"),
                     Text("RTSP\r\n\r\n")})),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::CutStream input({data, size});
  // Longer streams may overflow a response, which the scan leaves out.
  if (!input.valid || input.stream.size() >= RtspSplitter::kCapacity) return 0;
  const std::size_t responsesBeforeRtp = input.cuts[0] % 6;
  const Items scanned =
      Scan({reinterpret_cast<const char*>(input.stream.data()), input.stream.size()},
           responsesBeforeRtp);
  fuzz::Check(Split({input.stream}, responsesBeforeRtp) == scanned, "the items of a whole stream");
  fuzz::Check(Split(input.Blocks(), responsesBeforeRtp) == scanned, "the items of a cut stream");
  return 0;
}
