#pragma once

#include <string_view>

#include "media/audio/io_audio.h"

namespace media {

// Listens to one channel of a device.
class CIORealAudio final : public CIOAudio {
 public:
  CIORealAudio(std::string_view deviceId, int channel, int streamType);

  bool StartRealAudio();

 private:
  void OnRecvPack(const core::StreamFrame& frame) override;
  void OnStreaming() override { SendKeepAlive(); }
};

}  // namespace media
