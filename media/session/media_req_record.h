#pragma once

#include <cstdint>

#include "core/base/fixed_text.h"

namespace media {

enum MediaRequestKind : std::uint32_t {
  MEDIA_REQ_VIDEO = 1,
  MEDIA_REQ_AUDIO = 2,
  MEDIA_REQ_TALKBACK = 3,
  MEDIA_REQ_BROADCAST = 4,
};

// What a media server is asked for.
struct MediaReqRecord {
  std::uint32_t kind;
  core::DeviceId deviceId;
  std::uint32_t channel;
  std::uint32_t streamType;
};
static_assert(sizeof(MediaReqRecord) == 44);

}  // namespace media
