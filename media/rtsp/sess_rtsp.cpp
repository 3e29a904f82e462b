#include "media/rtsp/sess_rtsp.h"

#include "core/base/fmt_string.h"
#include "core/log/debug_trace.h"
#include "media/media_mgr.h"
#include "stravo/media.h"

namespace media {
namespace {

using core::CFmtString;

constexpr char kUserAgent[] = "Vantrelle (6.1.0.1 2012-06-14)";
constexpr int kUrlClientKind = 3;
constexpr std::size_t kLongestSessionText = 259;
constexpr std::uint32_t kFirstErrorStatus = 400;
constexpr std::uint8_t kRtcpReplyFlags = 0x81;

}  // namespace

void CSessRTSP::OnConnSuc() {
  core::DebugTrace("CSessRTSP::OnConnSuc");
  url_ = BuildUrl();
  sessionText_.clear();
  cseq_ = 0;
  stage_ = Stage::kOptions;
  SendRequest("OPTIONS", url_);
}

std::string CSessRTSP::BuildUrl() const {
  const CIMediaMgr& manager = CIMediaMgr::Instance();
  const CFmtString stream = CFmtString::Format(
      "%s,%d,%s,%d,%d,%d,0", manager.GetSession().c_str(), kUrlClientKind,
      std::string(request_.deviceId.view()).c_str(), static_cast<int>(request_.channel),
      static_cast<std::int8_t>(request_.streamType), manager.GetInitFlag());
  const core::HostPort server = GetCurrentServer();
  return CFmtString::Format("rtsp://%s:%d/%s", server.host.c_str(), server.port,
                            Base64Encode(stream.GetData()).c_str())
      .GetData();
}

void CSessRTSP::SendRequest(const char* method, const std::string& target,
                            const std::string& lines) {
  const CFmtString request =
      CFmtString::Format("%s %s RTSP/1.0\r\nCSeq: %d\r\nUser-Agent: %s\r\n%s\r\n", method,
                         target.c_str(), static_cast<int>(++cseq_), kUserAgent, lines.c_str());
  Send(core::TextBytes(request.GetData()));
}

std::string CSessRTSP::SessionLine() const { return "Session: " + sessionText_ + "\r\n"; }

// The server tells the tracks apart by their channels, so both have the same target.
void CSessRTSP::SendSetupReq(RtspTrack track) {
  const CFmtString transport = CFmtString::Format(
      "Transport: RTP/AVP/TCP;unicast;interleaved=%d-%d\r\n", track.rtpChannel, track.rtcpChannel);
  SendRequest("SETUP", url_ + "/",
              (sessionText_.empty() ? "" : SessionLine()) + transport.GetData());
}

void CSessRTSP::SendSetParamReq(const std::string& name, const std::string& value) {
  SendRequest("SET_PARAMETER", url_, SessionLine() + name + ": " + value + "\r\n");
}

void CSessRTSP::SendStopReq() { SendRequest("TEARDOWN", url_, SessionLine()); }

void CSessRTSP::OnRecvData(core::Bytes data) {
  using Kind = RtspSplitter::Kind;
  CountFlow(data);
  if (!receiver_) {
    receiver_ = {{}, FrameAssembler([this](const MediaFrame& frame) { OutputFrame(frame); })};
  }
  receiver_->splitter.Append(data);
  while (IsWanted()) {
    const RtspSplitter::Item item = receiver_->splitter.Next();
    switch (item.kind) {
      case Kind::kNeedMore: return;
      case Kind::kPacket: ProcRTPData(item.channel, item.packet); break;
      case Kind::kResponse: ProcRTSPResponse(item.response); break;
      case Kind::kJunk: core::DebugTrace("CSessRTSP::HandleRTPPacket LostPacket"); break;
      case Kind::kOverflow: receiver_->frames.WaitForKeyFrame(); break;
    }
  }
}

// Only the status of PLAY counts: a device without audio may refuse that track and still play.
void CSessRTSP::ProcRTSPResponse(const RtspResponse& response) {
  if (IsStreaming() || response.cseq != cseq_) return;
  switch (stage_) {
    case Stage::kOptions: stage_ = Stage::kDescribe; return SendRequest("DESCRIBE", url_);
    case Stage::kDescribe: stage_ = Stage::kAudioSetup; return SendSetupReq(kAudioTrack);
    case Stage::kAudioSetup:
    case Stage::kVideoSetup: return HandleSetupResponse(response);
    case Stage::kPlay: return HandlePlayResponse(response);
  }
}

void CSessRTSP::HandleSetupResponse(const RtspResponse& response) {
  if (const auto text = GetHeaderField(response.header, "Session:")) {
    sessionText_ = core::BoundedText(text->data(), std::min(text->size(), kLongestSessionText));
  }
  if (stage_ == Stage::kAudioSetup) {
    stage_ = Stage::kVideoSetup;
    SendSetupReq(kVideoTrack);
  } else {
    stage_ = Stage::kPlay;
    SendRequest("PLAY", url_, SessionLine() + "Range: npt=0.000-\r\n");
  }
}

void CSessRTSP::HandlePlayResponse(const RtspResponse& response) {
  core::DebugTrace("CSessRTSP::HandlePlayResponse");
  if (response.status >= kFirstErrorStatus) return ReportFail(MEDIA_MSG_CONNECT_FAIL);
  receiver_->splitter.EnterRtpMode();
  // The host hears of the stream last, so that it can steer the camera from that moment on.
  owner().OnStreamStart();
  StartStreaming();
  owner().NotifyMsg(MEDIA_MSG_OK);
}

void CSessRTSP::ProcRTPData(std::uint8_t channel, core::Bytes packet) {
  if (!IsStreaming()) return;
  switch (channel) {
    case kVideoTrack.rtpChannel: return receiver_->frames.OnVideoPacket(packet);
    case kAudioTrack.rtpChannel: return receiver_->frames.OnAudioPacket(packet);
    case kVideoTrack.rtcpChannel: return SendRTCPReply(packet);
  }
}

// The server expects its own report back, with the length counted in bytes.
void CSessRTSP::SendRTCPReply(core::Bytes packet) {
  auto report = core::ReadRecord<RtcpSenderReport>(packet);
  if (!report || report->packetType != RtcpSenderReport::kPacketType) return;
  report->flags = kRtcpReplyFlags;
  report->length = BigEndian16(sizeof report->senderInfo);
  const InterleavedHead head{InterleavedHead::kMarker, kVideoTrack.rtcpChannel,
                             BigEndian16(sizeof *report)};
  Send(core::Concat(head, *report));
}

// One packet can complete two frames, and the host may have stopped us during the first.
void CSessRTSP::OutputFrame(const MediaFrame& frame) const {
  if (IsWanted()) sink_(frame);
}

}  // namespace media
