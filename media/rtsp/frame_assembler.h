#pragma once

#include <cstdint>
#include <functional>

#include "media/rtsp/h264_rtp_unpack.h"

namespace media {

struct MediaFrame {
  core::Bytes bytes;  // valid during the call
  std::uint32_t type;
  std::uint64_t stamp;
};

using FrameSink = std::function<void(const MediaFrame&)>;

// Makes the frames of one connection from its RTP packets. Parameter sets and an IDR picture become
// one key frame, which is complete when the next picture comes. One thread uses it.
class FrameAssembler {
 public:
  static constexpr std::size_t kLargestGroup = 4 * 1024 * 1024;

  explicit FrameAssembler(FrameSink sink) : sink_(std::move(sink)) {}

  void OnVideoPacket(core::Bytes packet);
  void OnAudioPacket(core::Bytes packet);
  // Drops the key frame in the making, and all video up to the next.
  void WaitForKeyFrame();

 private:
  static constexpr std::uint8_t kH264PayloadType = 96;

  void ProcNalu(const H264Unit& unit);
  void AppendNalGroup(const H264Unit& unit);
  void FlushNalGroup();
  void ClearNalGroup();
  void OutputFrame(const MediaFrame& frame);

  FrameSink sink_;
  CH264RtpUnpack unpack_{kH264PayloadType};
  core::Buffer group_;
  std::uint64_t groupStamp_ = 0;
  bool groupIsKey_ = false;
  bool keyWait_ = true;
  std::uint64_t lastVideoStamp_ = UINT64_MAX;
};

}  // namespace media
