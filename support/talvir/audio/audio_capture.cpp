#include "support/talvir/audio/audio_capture.h"

#include <new>
#include <utility>

namespace talvir {

AudioCapture::AudioCapture(std::unique_ptr<SoundInput> microphone, TalvirCaptureCallBack function,
                           void* user)
    : microphone_(std::move(microphone)) {
  const bool started = thread_.Start([this, function, user] {
    for (auto pcm = microphone_->Read(); !pcm.empty(); pcm = microphone_->Read()) {
      function(pcm.data(), static_cast<std::uint32_t>(pcm.size()), user);
    }
  });
  if (!started) throw std::bad_alloc();
}

void AudioCapture::Stop() {
  microphone_->Interrupt();
  thread_.Stop();
}

}  // namespace talvir
