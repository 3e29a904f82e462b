#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "core/base/bytes.h"
#include "media/audio/audio_frame.h"

namespace media {

// Encoded frames that wait to be sent, in storage that is allocated once. Any thread may use it.
class CFrameFifo {
 public:
  CFrameFifo(std::size_t frames, std::size_t bytes) : headers_(frames), ring_(bytes) {}

  // `data` holds header.length bytes. False when there is no room for the frame.
  bool PushFrame(const AudioFrameHeader& header, const std::uint8_t* data);
  // Moves the oldest frame's bytes out. Nothing when there is none, or it does not fit.
  std::optional<AudioFrameHeader> PopFrame(core::MutableBytes destination);

  std::size_t GetCount() const;
  void Reset();

 private:
  // The part of a ring that is in use.
  struct Span {
    std::size_t first = 0;
    std::size_t size = 0;
  };

  mutable std::mutex lock_;
  std::vector<AudioFrameHeader> headers_;
  core::Buffer ring_;
  Span frames_;
  Span bytes_;
};

}  // namespace media
