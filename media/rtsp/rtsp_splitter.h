#pragma once

#include <cstdint>

#include "core/base/bytes.h"
#include "media/rtsp/rtsp_text.h"

namespace media {

// Cuts what an RTSP server sends into responses and interleaved packets. Those that lie whole in a
// received block are handed out in place; only one that is cut is copied. One thread uses it.
class RtspSplitter {
 public:
  // The longest response, with its body.
  static constexpr std::size_t kCapacity = 102400;

  enum class Kind {
    kNeedMore,  // the block is used up
    kPacket,
    kResponse,
    kJunk,      // bytes that are neither were skipped
    kOverflow,  // a response did not fit; it was dropped with the rest of the block
  };
  struct Item {
    Kind kind;
    std::uint8_t channel = 0;  // these two are a packet's
    core::Bytes packet;
    RtspResponse response = {};
  };

  // Until this is called, stray bytes are skipped a header block at a time; from then on, only up
  // to the next packet or response.
  void EnterRtpMode() { rtpMode_ = true; }

  // The block is borrowed until Next gives kNeedMore.
  void Append(core::Bytes block) { block_ = block; }
  // The item is valid until the next call.
  Item Next();

 private:
  // What lies at the front of some bytes, and its size; for kNeedMore, the size to try again with.
  struct Front {
    Item item;
    std::size_t size;
  };

  Front Examine(core::Bytes bytes) const;
  Front ExamineText(std::string_view text) const;
  Item NextFromHeld();
  void FillHeld(std::size_t size);

  bool rtpMode_ = false;
  core::Bytes block_;  // what is left of the block
  core::Buffer held_;  // bytes of earlier blocks
  std::size_t heldUsed_ = 0;
};

}  // namespace media
