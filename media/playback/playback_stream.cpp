#include "media/playback/playback_stream.h"

#include <utility>

#include "media/search/srch_file.h"

namespace media {
namespace {

constexpr std::uint32_t kFileInfoTag = 2;

// The front of a data frame's data.
struct MediaHeader {
  std::uint32_t tag;
  std::uint32_t reserved;
  std::uint64_t stamp;
};
static_assert(sizeof(MediaHeader) == 16);

struct PlaybackFileInfo {
  std::uint8_t reserved1[24];
  std::uint64_t baseStamp;
  std::uint8_t reserved2[88];
};
static_assert(sizeof(PlaybackFileInfo) == 120);

}  // namespace

bool PlaybackStream::Open(const SrchFileRecord& file, const PlaybackOptions& options) {
  state_ = {file, options};
  return cache_.OpenCache();
}

PlaybackReqRecord PlaybackStream::Request() const {
  PlaybackReqRecord request{.kind = core::STREAM_REQ_PLAYBACK,
                            .deviceId = DeviceOf(state_.file),
                            .valueF = state_.file.valueF,
                            .valueG = state_.file.valueG,
                            .options = state_.options,
                            .name = NameOf(state_.file)};
  // Frames have come and the cache still holds them, so the connection was lost: resume.
  if (state_.lastStamp != 0 && state_.baseStamp != 0) {
    request.options.startPosition = PositionOf(state_.lastStamp);
  }
  return request;
}

PlaybackReqRecord PlaybackStream::BeginStream() {
  state_.current = true;
  state_.iframeChanged = false;
  return Request();
}

void PlaybackStream::OnDataFrame(const core::DataFrame& frame) {
  core::Bytes bytes = frame.data;
  const auto header = core::TakeRecord<MediaHeader>(bytes);
  if (!header || !state_.current) return;
  if (header->tag == kFileInfoTag) {
    if (const auto info = core::ReadRecord<PlaybackFileInfo>(bytes)) {
      state_.baseStamp = info->baseStamp;
    }
    return;
  }
  if (header->stamp != 0) state_.lastStamp = header->stamp;
  // On a full disk the frame is left out, and the playback goes on with what the cache holds.
  cache_.WriteFrame({header->tag, header->stamp, bytes});
  state_.seekPending = false;
}

void PlaybackStream::SetIFrameOnly(int iframeOnly) {
  state_.options.iframeOnly = iframeOnly;
  state_.iframeChanged = true;
}

std::optional<int> PlaybackStream::TakeIFrameChange() {
  if (!std::exchange(state_.iframeChanged, false)) return std::nullopt;
  return state_.options.iframeOnly;
}

bool PlaybackStream::Seek(std::uint32_t position) {
  if (state_.baseStamp == 0) return false;
  const std::uint64_t stamp = state_.baseStamp + position * kStampsPerMs;
  if (cache_.IsInCache(stamp)) {
    cache_.SeekFrame(stamp);
  } else {
    state_.options.startPosition = position;
    StartOver();
  }
  return true;
}

void PlaybackStream::StartOver() {
  cache_.ResetCache();
  state_.lastStamp = 0;
  state_.current = false;
  state_.seekPending = true;
}

std::uint32_t PlaybackStream::PlayedPosition(std::uint64_t shownStamp) const {
  if (state_.seekPending || shownStamp == 0) return state_.options.startPosition;
  return PositionOf(shownStamp);
}

std::uint32_t PlaybackStream::ReceivedPosition() const {
  return state_.seekPending ? state_.options.startPosition : PositionOf(state_.lastStamp);
}

std::uint32_t PlaybackStream::PositionOf(std::uint64_t stamp) const {
  if (stamp < state_.baseStamp) return 0;
  return static_cast<std::uint32_t>((stamp - state_.baseStamp) / kStampsPerMs);
}

}  // namespace media
