#pragma once

#include <mutex>
#include <optional>
#include <string_view>

#include "media/audio/frame_fifo.h"
#include "media/audio/io_audio.h"

namespace media {

// Talks with one device. While started it owns the microphone: the plug-in's capture thread encodes
// each block into a queue, from which the step sends. The encoder is new for each stream.
class CIOTalkback : public CIOAudio {
 public:
  CIOTalkback(std::string_view deviceId, int channel);

  bool StartTalkback();

 protected:
  explicit CIOTalkback(MediaRequestKind kind);

  void OnStreamStart() override;
  void OnStreaming() override;

 private:
  static void CLIENT_CALL DoAudioCaptureCallBack(const std::uint8_t* pcm, std::uint32_t length,
                                                 void* object);
  void OnAudioCapture(core::Bytes pcm);
  void OnRecvPack(const core::StreamFrame& frame) override { Play(frame); }
  void OnStop() override;
  void OpenEncoder();
  void SendFrames();

  DecoderHandle capture_{DUVEN_CloseAudioCapture};
  // Held while a block is encoded and queued, so that no frame of an old encoder follows a new
  // head.
  std::mutex encoderLock_;
  DecoderHandle encoder_{DUVEN_CloseAudioEncoder};
  CFrameFifo fifo_;
  std::optional<core::Buffer> unsentHead_;
};

}  // namespace media
