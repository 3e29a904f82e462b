#pragma once

#include "duven.h"
#include "media/object/decoder_handle.h"
#include "media/object/io_base.h"

namespace media {

// A media object that plays the sound of its stream. It owns an audio player while it is started.
class CIOAudio : public CIOBase {
 public:
  // For the host's threads. They return libduven's result.
  int SetSound(int on) { return player_.Use(DUVEN_PlayAudioSound, on); }
  int SetVolume(int volume) { return player_.Use(DUVEN_SetAudioVolume, volume); }

 protected:
  explicit CIOAudio(MediaRequestKind kind) : CIOBase({kind}) {}

  void OpenPlayer(int mode, int backlogLimitMs);
  void OnStop() override { player_.Close(); }
  void OnStreamStart() override { player_.Use(DUVEN_ResetAudioPlayer); }
  // False for a frame that is neither sound nor a codec head.
  bool Play(core::StreamFrame frame);

 private:
  DecoderHandle player_{DUVEN_CloseAudioPlayer};
};

}  // namespace media
