#include "media/rtsp/rtsp_splitter.h"

#include <algorithm>

#include "media/rtsp/rtp_records.h"

namespace media {
namespace {

// A header block does not say how long it is, so it is gathered in steps.
constexpr std::size_t kHeaderStep = 1024;

// Whether a packet or a response begins here, as far as the text goes.
bool MayBeginItem(std::string_view text) {
  constexpr std::string_view kResponseStart = "RTSP";
  return text.front() == InterleavedHead::kMarker ||
         kResponseStart.starts_with(text.substr(0, kResponseStart.size()));
}

}  // namespace

RtspSplitter::Item RtspSplitter::Next() {
  if (heldUsed_ < held_.size()) return NextFromHeld();
  held_.clear();
  heldUsed_ = 0;
  if (block_.empty()) return {Kind::kNeedMore};

  const Front front = Examine(block_);
  if (front.item.kind == Kind::kNeedMore) {
    FillHeld(front.size);
    return NextFromHeld();
  }
  block_ = block_.subspan(front.size);
  return front.item;
}

RtspSplitter::Item RtspSplitter::NextFromHeld() {
  for (;;) {
    const Front front = Examine(core::Bytes(held_).subspan(heldUsed_));
    if (front.item.kind != Kind::kNeedMore) {
      heldUsed_ += front.size;
      return front.item;
    }
    held_.erase(held_.begin(), held_.begin() + heldUsed_);
    heldUsed_ = 0;
    if (block_.empty()) return {Kind::kNeedMore};
    if (held_.size() == kCapacity) {
      held_.clear();
      block_ = {};
      return {Kind::kOverflow};
    }
    FillHeld(front.size);
  }
}

// Moves no more over than the item needs, so that the next one lies in the block again.
void RtspSplitter::FillHeld(std::size_t size) {
  const std::size_t count = std::min(std::min(size, kCapacity) - held_.size(), block_.size());
  core::Append(held_, block_.first(count));
  block_ = block_.subspan(count);
}

RtspSplitter::Front RtspSplitter::Examine(core::Bytes bytes) const {
  if (bytes.front() != InterleavedHead::kMarker) {
    return ExamineText({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  }
  const auto head = core::TakeRecord<InterleavedHead>(bytes);
  const std::size_t length = head ? head->length.value() : 0;
  const std::size_t size = sizeof(InterleavedHead) + length;
  if (!head || bytes.size() < length) return {{Kind::kNeedMore}, size};
  return {{Kind::kPacket, head->channel, bytes.first(length)}, size};
}

RtspSplitter::Front RtspSplitter::ExamineText(std::string_view text) const {
  std::size_t junk = 0;
  while (rtpMode_ && junk < text.size() && !MayBeginItem(text.substr(junk))) ++junk;
  if (junk > 0) return {{Kind::kJunk}, junk};

  const auto headerSize = FindHeaderEnd(text);
  if (!headerSize) return {{Kind::kNeedMore}, text.size() + kHeaderStep};
  const auto response = ParseResponse(text.substr(0, *headerSize));
  if (!response) return {{Kind::kJunk}, *headerSize};
  const std::size_t size = *headerSize + std::min<std::size_t>(response->contentLength, kCapacity);
  if (text.size() < size) return {{Kind::kNeedMore}, size};
  return {{.kind = Kind::kResponse, .response = *response}, size};
}

}  // namespace media
