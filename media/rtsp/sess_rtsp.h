#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "media/rtsp/frame_assembler.h"
#include "media/rtsp/rtsp_splitter.h"
#include "media/session/media_req_record.h"
#include "media/session/sess_media.h"

namespace media {

// The session of live video: an RTSP client that sets an audio and a video track up, and receives
// both interleaved on its own connection.
class CSessRTSP final : public CSessMedia {
 public:
  // The sink is called as the owner is.
  CSessRTSP(SessionOwner& owner, const MediaReqRecord& request, FrameSink sink)
      : CSessMedia(owner, RtspSplitter::kCapacity), request_(request), sink_(std::move(sink)) {}

  void SendSetParamReq(const std::string& name, const std::string& value);

 private:
  struct RtspTrack {
    std::uint8_t rtpChannel;
    std::uint8_t rtcpChannel;
  };
  static constexpr RtspTrack kAudioTrack{0, 1};
  static constexpr RtspTrack kVideoTrack{2, 3};

  // The requests that lead to the stream, each sent when the one before has been answered.
  enum class Stage { kOptions, kDescribe, kAudioSetup, kVideoSetup, kPlay };

  // Lasts from a connection's first delivery until the pool frees it.
  struct Receiver {
    RtspSplitter splitter;
    FrameAssembler frames;
  };

  void OnConnSuc() override;
  void SendStopReq() override;
  void OnRecvData(core::Bytes data) override;
  void OnConnectionFreed() override { receiver_.reset(); }

  std::string BuildUrl() const;
  void SendRequest(const char* method, const std::string& target, const std::string& lines = "");
  void SendSetupReq(RtspTrack track);
  std::string SessionLine() const;

  void ProcRTSPResponse(const RtspResponse& response);
  void HandleSetupResponse(const RtspResponse& response);
  void HandlePlayResponse(const RtspResponse& response);
  void ProcRTPData(std::uint8_t channel, core::Bytes packet);
  void SendRTCPReply(core::Bytes packet);
  void OutputFrame(const MediaFrame& frame) const;

  const MediaReqRecord request_;
  const FrameSink sink_;
  std::string url_;
  std::string sessionText_;
  std::uint32_t cseq_ = 0;
  Stage stage_ = Stage::kOptions;
  std::optional<Receiver> receiver_;
};

}  // namespace media
