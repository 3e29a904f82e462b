#include "media/audio/io_audio.h"

#include "media/audio/audio_frame.h"

namespace media {

void CIOAudio::OpenPlayer(int mode, int backlogLimitMs) {
  ClientHandle player = 0;
  DUVEN_OpenAudioPlayer(0, &player);
  DUVEN_SetAudioMode(player, mode, backlogLimitMs);
  player_.Adopt(player);
}

bool CIOAudio::Play(core::StreamFrame frame) {
  core::Bytes& bytes = frame.payload;
  if (frame.type == core::STREAM_TYPE_AUDIO_HEAD) {
    player_.Use(DUVEN_InputAudioHead, bytes.data(), static_cast<int>(bytes.size()));
    return true;
  }
  if (frame.type != core::STREAM_TYPE_AUDIO) return false;
  if (const auto header = core::TakeRecord<AudioFrameHeader>(bytes)) {
    player_.Use(DUVEN_InputAudioData, bytes.data(), static_cast<int>(bytes.size()),
                header->stampLow, header->stampHigh);
  }
  return true;
}

}  // namespace media
