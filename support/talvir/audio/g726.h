// G.726 at 40 kbit/s, in the form that talvir.h describes. The coders are not guarded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/talvir/ffmpeg.h"
#include "talvir.h"

namespace talvir {

using Samples = std::vector<std::int16_t>;

inline constexpr TalvirAudioHead kG726Head{TALVIR_CODEC_G726_40K, TALVIR_SAMPLE_RATE, 1, 16,
                                           TALVIR_G726_BIT_RATE};
static_assert(sizeof(TalvirAudioHead) == 16);

inline bool IsAudioFrame(core::Bytes frame) {
  return !frame.empty() && frame.size() % TALVIR_G726_UNIT == 0;
}

class G726Encoder {
 public:
  G726Encoder();

  // `pcm` is a multiple of TALVIR_PCM_UNIT bytes.
  core::Buffer Encode(core::Bytes pcm);

 private:
  CodecPtr codec_;
};

class G726Decoder {
 public:
  G726Decoder();

  // `frame` has passed IsAudioFrame.
  Samples Decode(core::Bytes frame);

 private:
  CodecPtr codec_;
};

}  // namespace talvir
