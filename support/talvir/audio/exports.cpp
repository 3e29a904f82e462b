#include <algorithm>
#include <cstring>

#include "core/sync/crit_section.h"
#include "support/talvir/audio/audio_capture.h"
#include "support/talvir/audio/g726.h"
#include "support/talvir/audio/speaker.h"
#include "support/talvir/handles.h"
#include "talvir.h"

using namespace talvir;

namespace {

struct AudioEncoder final : Object {
  core::CCritSection lock;
  G726Encoder coder;
};

struct AudioPlayer final : Object, Speaker {
  AudioPlayer() { Turn(true); }
};

}  // namespace

int CLIENT_CALL TALVIR_OpenAudioCapture(ClientHandle* capture, void* user,
                                        TalvirCaptureCallBack function) {
  if (!function) return TALVIR_ERR_ARGUMENT;
  return Open(capture, [&] {
    auto microphone = OpenSoundInput();
    return microphone ? std::make_shared<AudioCapture>(std::move(microphone), function, user)
                      : nullptr;
  });
}

int CLIENT_CALL TALVIR_CloseAudioCapture(ClientHandle capture) {
  return Close<AudioCapture>(capture);
}

int CLIENT_CALL TALVIR_OpenAudioEncoder(ClientHandle* encoder, int codec) {
  if (codec != TALVIR_CODEC_G726_40K) return TALVIR_ERR_FORMAT;
  return Open(encoder, [] { return std::make_shared<AudioEncoder>(); });
}

int CLIENT_CALL TALVIR_CloseAudioEncoder(ClientHandle encoder) {
  return Close<AudioEncoder>(encoder);
}

int CLIENT_CALL TALVIR_AudioEncoderHead(ClientHandle encoder, void* head, int* length) {
  if (!head || !length) return TALVIR_ERR_ARGUMENT;
  return With<AudioEncoder>(encoder, [&](AudioEncoder&) {
    std::memcpy(head, &kG726Head, sizeof(kG726Head));
    *length = sizeof(kG726Head);
  });
}

int CLIENT_CALL TALVIR_AudioEncoderFrame(ClientHandle encoder, const void* pcm, int length,
                                         void* frame, int* frameLength) {
  if (!pcm || !frame || !frameLength) return TALVIR_ERR_ARGUMENT;
  if (length <= 0 || length % TALVIR_PCM_UNIT != 0) return TALVIR_ERR_FORMAT;
  const int needed = length / TALVIR_PCM_UNIT * TALVIR_G726_UNIT;
  if (*frameLength < needed) return TALVIR_ERR_ARGUMENT;
  return With<AudioEncoder>(encoder, [&](AudioEncoder& object) {
    const core::CAutoLock lock(object.lock);
    std::ranges::copy(object.coder.Encode(BytesOf(pcm, length)), static_cast<std::uint8_t*>(frame));
    *frameLength = needed;
  });
}

int CLIENT_CALL TALVIR_OpenAudioPlayer(ClientHandle* player) {
  return Open(player, [] { return std::make_shared<AudioPlayer>(); });
}

int CLIENT_CALL TALVIR_CloseAudioPlayer(ClientHandle player) { return Close<AudioPlayer>(player); }

int CLIENT_CALL TALVIR_InputAudioHead(ClientHandle player, const void* head, int length) {
  if (!head || length < 0) return TALVIR_ERR_ARGUMENT;
  return With<Speaker>(player,
                       [&](Speaker& speaker) { return speaker.InputHead(BytesOf(head, length)); });
}

int CLIENT_CALL TALVIR_InputAudioData(ClientHandle player, const void* data, int length,
                                      ClientValue /*stampLow*/, ClientValue /*stampHigh*/) {
  if (!data || length < 0) return TALVIR_ERR_ARGUMENT;
  return With<Speaker>(player,
                       [&](Speaker& speaker) { return speaker.InputFrame(BytesOf(data, length)); });
}

int CLIENT_CALL TALVIR_SetAudioMode(ClientHandle player, int mode, int backlogLimit) {
  return With<Speaker>(player,
                       [&](Speaker& speaker) { return speaker.SetMode(mode, backlogLimit); });
}

int CLIENT_CALL TALVIR_SetAudioVolume(ClientHandle player, int volume) {
  return With<Speaker>(player, [&](Speaker& speaker) { speaker.SetVolume(volume); });
}

int CLIENT_CALL TALVIR_PlayAudioSound(ClientHandle player, int on) {
  return With<Speaker>(player, [&](Speaker& speaker) { return speaker.Turn(on != 0); });
}

int CLIENT_CALL TALVIR_ResetAudioPlayer(ClientHandle player) {
  return With<Speaker>(player, [](Speaker& speaker) { speaker.Reset(); });
}
