#include "media/rtsp/h264_rtp_unpack.h"

#include <array>

namespace media {
namespace {

constexpr int kRtpVersion = 2;
constexpr std::uint8_t kNalTypeBits = 0x1F;
constexpr std::uint8_t kFirstFragment = 0x80;
constexpr std::uint8_t kLastFragment = 0x40;

struct UnitStart {
  std::array<std::uint8_t, 4> startCode;
  std::uint8_t nalHeader;
};

NalType TypeOf(std::uint8_t nalHeader) { return static_cast<NalType>(nalHeader & kNalTypeBits); }

}  // namespace

std::optional<H264Unit> CH264RtpUnpack::Unpack(core::Bytes packet) {
  const auto header = core::TakeRecord<RtpHeader>(packet);
  if (!header || header->version() != kRtpVersion || header->payloadType() != payloadType_) {
    return std::nullopt;
  }
  const auto piece = ReadPiece(packet);
  if (!piece) return std::nullopt;

  const bool gap = header->sequence.value() != static_cast<std::uint16_t>(lastSequence_ + 1);
  lastSequence_ = header->sequence.value();
  const NalType type = TypeOf(piece->nalHeader);
  if (type == NalType::kSei || type == NalType::kSps || type == NalType::kPps) {
    return TakeParameterSet(*header, *piece, gap);
  }
  return spsSeen_ ? TakeSlice(*header, *piece, gap) : std::nullopt;
}

std::optional<CH264RtpUnpack::Piece> CH264RtpUnpack::ReadPiece(core::Bytes payload) {
  const auto front = core::TakeRecord<std::uint8_t>(payload);
  if (!front) return std::nullopt;
  if (TypeOf(*front) != NalType::kFragment) return Piece{*front, payload};

  const auto fragment = core::TakeRecord<std::uint8_t>(payload);
  if (!fragment) return std::nullopt;
  return Piece{static_cast<std::uint8_t>((*front & ~kNalTypeBits) | (*fragment & kNalTypeBits)),
               payload, (*fragment & kFirstFragment) != 0, (*fragment & kLastFragment) != 0};
}

std::optional<H264Unit> CH264RtpUnpack::TakeParameterSet(const RtpHeader& header,
                                                         const Piece& piece, bool gap) {
  // The numbering may start anew at a parameter set, so a gap is a loss only inside a unit.
  if (gap && (picture_.IsBusy() || parameterSet_.IsBusy())) Reset();
  if (piece.first) parameterSet_.Drop();
  if (TypeOf(piece.nalHeader) == NalType::kSps) spsSeen_ = true;
  if (!spsSeen_) return std::nullopt;

  if (!parameterSet_.Add(piece)) return Reset();
  if (!piece.last) return std::nullopt;
  boundary_ = true;
  return parameterSet_.Finish(header.stamp());
}

std::optional<H264Unit> CH264RtpUnpack::TakeSlice(const RtpHeader& header, const Piece& piece,
                                                  bool gap) {
  if (parameterSet_.IsBusy()) return Reset();
  if (idrWait_ && !(boundary_ && TypeOf(piece.nalHeader) == NalType::kIdr)) {
    picture_.Drop();
    boundary_ = header.marker();
    return std::nullopt;
  }
  if (gap || !picture_.Add(piece)) return Reset();
  if (!header.marker()) return std::nullopt;
  idrWait_ = false;
  return picture_.Finish(header.stamp());
}

std::nullopt_t CH264RtpUnpack::Reset() {
  spsSeen_ = boundary_ = false;
  idrWait_ = true;
  parameterSet_.Drop();
  picture_.Drop();
  return std::nullopt;
}

bool CH264RtpUnpack::Collector::Add(const Piece& piece) {
  if (!busy_) {
    if (!piece.first) return false;
    bytes_.clear();
    busy_ = true;
  }
  if (piece.first) core::Append(bytes_, core::AsBytes(UnitStart{{0, 0, 0, 1}, piece.nalHeader}));
  if (bytes_.size() + piece.data.size() >= kUnitLimit) return false;
  core::Append(bytes_, piece.data);
  return true;
}

H264Unit CH264RtpUnpack::Collector::Finish(std::uint64_t stamp) {
  busy_ = false;
  return {bytes_, TypeOf(core::ReadRecord<UnitStart>(bytes_)->nalHeader), stamp};
}

}  // namespace media
