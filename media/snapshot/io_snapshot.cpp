#include "media/snapshot/io_snapshot.h"

#include "core/log/debug_trace.h"

namespace media {
namespace {

constexpr std::uint32_t kPictureFrame = 3;

struct SnapshotReqRecord {
  core::StreamRequestKind kind;
  core::DeviceId deviceId;
  std::uint32_t channel;
  std::uint8_t reserved[324];
};
static_assert(sizeof(SnapshotReqRecord) == 364);

}  // namespace

CIOSnapshot::CIOSnapshot(std::string_view deviceId, int channel)
    : CIOBase({.requestKind = core::STREAM_REQ_SNAPSHOT,
               .serverKind = core::SVR_KIND_DATA,
               .autoRestart = false}) {
  SetDevice(deviceId, channel, 0);
}

core::Buffer CIOSnapshot::FillAddrReq() const {
  const MediaReqRecord wanted = GetReqRecord();
  return core::Concat(
      SnapshotReqRecord{core::STREAM_REQ_SNAPSHOT, wanted.deviceId, wanted.channel});
}

void CIOSnapshot::OnRecvPack(const core::StreamFrame& frame) {
  switch (frame.type) {
    case core::STREAM_TYPE_DATA:
      if (const auto data = core::ReadDataFrame(frame)) OnDataFrame(*data);
      break;
    case core::STREAM_TYPE_END: End(MEDIA_MSG_END_OF_DATA); break;
    case core::STREAM_TYPE_STATUS: End(MEDIA_MSG_STREAM_ERR); break;
    case core::STREAM_TYPE_KEEPALIVE: SendKeepAlive(); break;
    default: core::DebugTrace("CIOSnapshot, unkown pack[%d]", frame.type);
  }
}

void CIOSnapshot::OnDataFrame(const core::DataFrame& frame) {
  if (frame.words.kind != kPictureFrame) return;
  Notify([&] {
    onPicture_.Call(frame.data.data(), static_cast<std::uint32_t>(frame.data.size()),
                    frame.words.value);
  });
}

void CIOSnapshot::End(int code) {
  if (NotifyMsg(code)) StopSelf();
}

}  // namespace media
