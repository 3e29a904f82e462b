#include "media/audio/io_real_audio.h"

#include "core/log/debug_trace.h"
#include "talvir.h"

namespace media {
namespace {

constexpr int kBacklogLimitMs = 2000;

}  // namespace

CIORealAudio::CIORealAudio(std::string_view deviceId, int channel, int streamType)
    : CIOAudio(MEDIA_REQ_AUDIO) {
  SetDevice(deviceId, channel, streamType);
}

bool CIORealAudio::StartRealAudio() {
  return Start([this] {
    OpenPlayer(TALVIR_AUDIO_SMOOTH, kBacklogLimitMs);
    return true;
  });
}

void CIORealAudio::OnRecvPack(const core::StreamFrame& frame) {
  if (frame.type == core::STREAM_TYPE_KEEPALIVE) {
    SendKeepAlive();
  } else if (!Play(frame)) {
    core::DebugTrace("OnRecvPack, unkown %d", frame.type);
  }
}

}  // namespace media
