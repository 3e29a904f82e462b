#include "decoder/frame_types.h"

#include "talvir.h"

namespace decoder {
namespace {

enum FrameTag : std::uint32_t {
  FRAME_TYPE_AUDIO_1 = 1,
  FRAME_TYPE_FILE_INFO = 2,
  FRAME_TYPE_KEY = 0x63643000,
  FRAME_TYPE_VIDEO = 0x63643100,
  FRAME_TYPE_AUDIO_02 = 0x63643230,
  FRAME_TYPE_AUDIO_99 = 0x63643939,
};

}  // namespace

std::uint32_t GetFrmType(std::uint32_t frameTag) {
  switch (frameTag) {
    case FRAME_TYPE_AUDIO_1: return TALVIR_FRAME_AUDIO_1;
    case FRAME_TYPE_FILE_INFO: return TALVIR_FRAME_FILE_INFO;
    case FRAME_TYPE_KEY: return TALVIR_FRAME_KEY;
    case FRAME_TYPE_VIDEO: return TALVIR_FRAME_VIDEO;
    case FRAME_TYPE_AUDIO_02: return TALVIR_FRAME_AUDIO_02;
    case FRAME_TYPE_AUDIO_99: return TALVIR_FRAME_AUDIO_09;
    default: return TALVIR_FRAME_UNKNOWN;
  }
}

}  // namespace decoder
