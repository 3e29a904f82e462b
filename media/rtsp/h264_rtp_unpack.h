#pragma once

#include <cstdint>
#include <optional>

#include "core/base/bytes.h"
#include "media/rtsp/rtp_records.h"

namespace media {

enum class NalType : std::uint8_t {
  kIdr = 5,
  kSei = 6,
  kSps = 7,
  kPps = 8,
  kFragment = 28,
};

// A parameter set, an SEI or a whole picture, in Annex B form.
struct H264Unit {
  core::Bytes bytes;
  NalType type;  // of its first NAL unit
  std::uint64_t stamp;
};

// Rebuilds H.264 from single-unit and FU-A packets (RFC 6184). At first, and after a lost packet,
// it gives nothing until an SPS has come, and no picture before a whole IDR picture. Its buffers
// grow to what the stream needs and are then reused. One thread uses it.
class CH264RtpUnpack {
 public:
  // A unit of this size is dropped like one that lost a packet.
  static constexpr std::size_t kUnitLimit = 512000;

  explicit CH264RtpUnpack(std::uint8_t payloadType) : payloadType_(payloadType) {}

  // The unit that this packet completes, valid until the next call.
  std::optional<H264Unit> Unpack(core::Bytes packet);

 private:
  // What one packet carries of a NAL unit.
  struct Piece {
    std::uint8_t nalHeader;
    core::Bytes data;  // behind that header
    bool first = true;
    bool last = true;
  };

  // Gathers pieces. The bytes of a finished unit stay until the next is begun.
  class Collector {
   public:
    bool IsBusy() const { return busy_; }
    // False when the piece has no beginning, or does not fit.
    bool Add(const Piece& piece);
    H264Unit Finish(std::uint64_t stamp);
    void Drop() { busy_ = false; }

   private:
    core::Buffer bytes_;
    bool busy_ = false;
  };

  static std::optional<Piece> ReadPiece(core::Bytes payload);
  std::optional<H264Unit> TakeParameterSet(const RtpHeader& header, const Piece& piece, bool gap);
  std::optional<H264Unit> TakeSlice(const RtpHeader& header, const Piece& piece, bool gap);
  std::nullopt_t Reset();

  std::uint8_t payloadType_;
  std::uint16_t lastSequence_ = 0;
  bool spsSeen_ = false;
  bool idrWait_ = true;
  // While waiting: an IDR slice now belongs to a picture seen from its start.
  bool boundary_ = false;
  Collector parameterSet_;
  Collector picture_;
};

}  // namespace media
