// The system's default sound devices, for PCM as talvir.h describes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/bytes.h"

namespace talvir {

// Plays blocks one after another, and never waits. One thread at a time calls it.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;

  virtual void Write(std::vector<std::int16_t> samples) = 0;

  // The number of samples in the blocks that have not been played to their end.
  virtual std::size_t Backlog() = 0;

  virtual void DropBacklog() = 0;
};

// Records blocks of TALVIR_CAPTURE_BLOCK bytes, from its opening on. One thread reads.
class SoundInput {
 public:
  virtual ~SoundInput() = default;

  // Waits for the next block. From Interrupt on it gives an empty one.
  virtual core::Buffer Read() = 0;

  // Any thread may call this.
  virtual void Interrupt() = 0;
};

// Null when there is no such device. Opening loads drivers, which needs the Windows loader lock: a
// thread of ours must not do it, since the thread that unloads us waits for ours with that lock
// held.
std::unique_ptr<SoundOutput> OpenSoundOutput();
std::unique_ptr<SoundInput> OpenSoundInput();

}  // namespace talvir
