#pragma once

#include <memory>

#include "core/sync/work_thread.h"
#include "support/talvir/handles.h"
#include "support/talvir/os/sound.h"
#include "talvir.h"

namespace talvir {

// Owns the microphone, and the thread that hands its blocks to the callback.
class AudioCapture final : public Object {
 public:
  AudioCapture(std::unique_ptr<SoundInput> microphone, TalvirCaptureCallBack function, void* user);
  ~AudioCapture() override { Stop(); }

  void Stop() override;

 private:
  const std::unique_ptr<SoundInput> microphone_;
  core::CWorkThread thread_;
};

}  // namespace talvir
