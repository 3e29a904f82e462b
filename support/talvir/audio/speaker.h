#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "core/sync/crit_section.h"
#include "support/talvir/audio/g726.h"
#include "support/talvir/os/sound.h"

namespace talvir {

// Decodes one audio stream and, while turned on, owns a sound device and plays it there.
// Any thread may call it, but only a host's thread may turn it on: see OpenSoundOutput.
class Speaker {
 public:
  using DeviceOpener = std::function<std::unique_ptr<SoundOutput>()>;

  explicit Speaker(DeviceOpener openDevice = OpenSoundOutput);

  int Turn(bool on);
  int SetMode(int mode, int backlogLimit);
  void SetVolume(int volume);

  int InputHead(core::Bytes head);
  int InputFrame(core::Bytes frame);
  void Reset();

 private:
  void Play(Samples samples);

  const DeviceOpener openDevice_;
  core::CCritSection lock_;
  std::unique_ptr<SoundOutput> device_;
  G726Decoder decoder_;
  bool knownCodec_ = true;
  int volume_ = TALVIR_FULL_VOLUME;
  std::size_t cushion_;       // samples of silence put in front when the device has run dry
  std::size_t backlogLimit_;  // in samples
};

}  // namespace talvir
