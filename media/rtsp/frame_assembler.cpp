#include "media/rtsp/frame_assembler.h"

#include <algorithm>

#include "stravo/media.h"

namespace media {
namespace {

std::optional<std::uint32_t> AudioFrameType(std::uint8_t payloadType) {
  switch (payloadType) {
    case 97: return FRAME_TYPE_AUDIO_02;
    case 98: return FRAME_TYPE_AUDIO_99;
    case 99: return FRAME_TYPE_AUDIO_1;
    default: return std::nullopt;
  }
}

}  // namespace

void FrameAssembler::OnVideoPacket(core::Bytes packet) {
  if (const auto unit = unpack_.Unpack(packet)) ProcNalu(*unit);
}

void FrameAssembler::OnAudioPacket(core::Bytes packet) {
  const auto header = core::TakeRecord<RtpHeader>(packet);
  const auto type = header ? AudioFrameType(header->payloadType()) : std::nullopt;
  // Sound never runs ahead of the picture.
  if (type) sink_({packet, *type, std::min(header->stamp(), lastVideoStamp_)});
}

void FrameAssembler::WaitForKeyFrame() {
  ClearNalGroup();
  keyWait_ = true;
}

void FrameAssembler::ProcNalu(const H264Unit& unit) {
  switch (unit.type) {
    case NalType::kSps: FlushNalGroup(); [[fallthrough]];
    case NalType::kPps:
    case NalType::kSei:
    case NalType::kIdr: return AppendNalGroup(unit);
    default: FlushNalGroup(); return OutputFrame({unit.bytes, FRAME_TYPE_VIDEO, unit.stamp});
  }
}

void FrameAssembler::AppendNalGroup(const H264Unit& unit) {
  if (group_.size() + unit.bytes.size() > kLargestGroup) return WaitForKeyFrame();
  core::Append(group_, unit.bytes);
  groupStamp_ = unit.stamp;
  if (unit.type == NalType::kSps || unit.type == NalType::kIdr) groupIsKey_ = true;
}

void FrameAssembler::FlushNalGroup() {
  if (group_.empty()) return;
  OutputFrame({group_, groupIsKey_ ? FRAME_TYPE_KEY : FRAME_TYPE_VIDEO, groupStamp_});
  ClearNalGroup();
}

void FrameAssembler::ClearNalGroup() {
  group_.clear();
  groupIsKey_ = false;
}

void FrameAssembler::OutputFrame(const MediaFrame& frame) {
  lastVideoStamp_ = frame.stamp;
  if (frame.type == FRAME_TYPE_KEY) keyWait_ = false;
  if (!keyWait_) sink_(frame);
}

}  // namespace media
