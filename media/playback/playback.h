#pragma once

#include <cstdint>
#include <mutex>

#include "duven.h"
#include "media/object/decoder_handle.h"
#include "media/object/io_base.h"
#include "media/playback/playback_stream.h"

namespace media {

// Plays a recorded file. The network pool's threads fill the cache, the step feeds the decoder from
// it, and the host's threads call the public functions. It owns the stream and the play handle.
class CPlayback final : public CIOBase {
 public:
  CPlayback()
      : CIOBase({.requestKind = core::STREAM_REQ_PLAYBACK,
                 .serverKind = core::SVR_KIND_DATA,
                 .streamBuffer = kLargeStreamBuffer}) {}

  bool StartPlayback(const SrchFileRecord& file, const PlaybackOptions& options, void* window);

  void Pause(int pause);
  bool SetPlayTime(std::uint32_t position);
  void SetPlayIFrame(int iframeOnly);
  std::uint32_t GetPlayTime();
  std::uint32_t GetDownTime();

  void SwitchSound(int on) { play_.Use(on ? DUVEN_PlaySound : DUVEN_StopSound); }
  void SetVolume(int volume) { play_.Use(DUVEN_SetVolume, volume); }
  int CaptureBMP(const char* path) { return play_.Use(DUVEN_CaptureBMP, path); }

 private:
  void OnStop() override;
  core::Buffer FillAddrReq() const override;
  core::Buffer FillStreamReq() override;
  void OnRecvPack(const core::StreamFrame& frame) override;
  void OnStreaming() override;

  bool IsStreamCurrent() const;
  void OnStatus();

  // These run under the lock.
  void OpenDecoder(void* window, int iframeOnly);
  bool FeedDecoder();
  bool FeedFrame();

  // Keeps a seek out of a feeding pass. It is never held while the host is called.
  mutable std::mutex lock_;
  PlaybackStream stream_;
  bool buffering_ = false;
  bool paused_ = false;
  DecoderHandle play_{DUVEN_ClosePlayHandle};
};

}  // namespace media
