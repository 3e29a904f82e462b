#pragma once

#include <cstdint>
#include <vector>

#include "support/talvir/ffmpeg.h"

namespace talvir {

// Whether `frame` begins as Annex B does: two or more zeros, a one, and a unit.
bool IsVideoFrame(core::Bytes frame);

inline std::uint64_t StampOf(const AVFrame& picture) {
  return static_cast<std::uint64_t>(picture.pts);
}

// Decodes H.264 on the one thread that calls it.
class VideoDecoder {
 public:
  VideoDecoder();

  // The pictures that this frame completes, each with the stamp of its own frame: none when it is
  // damaged, or while a stream with B-frames is being put in order. With `alone` no frame that
  // belongs to it will follow, and nothing is held back.
  std::vector<FramePtr> Decode(core::Bytes frame, std::uint64_t stamp, bool alone);

  // Forgets the pictures so far, before a frame that does not follow on from them.
  void Restart();

 private:
  void Send(const AVPacket* packet, std::vector<FramePtr>& pictures);

  CodecPtr codec_;
};

}  // namespace talvir
