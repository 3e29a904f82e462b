/*
 * Answers searches, downloads and playbacks from one archive, which the handlers share and cannot
 * change, so they read it without a lock. Both kinds of search fill a Recording with what is
 * wanted and leave the matching to Results. Downloads and playbacks first pass Accept, which sends
 * the answer; only for a known file can data frames follow, closed by an end frame unless the
 * transfer is broken off.
 */
#include "sim/services/recordings.h"

#include <algorithm>
#include <chrono>

namespace sim {
namespace {

constexpr std::uint8_t kNoSuchFile = 3;
constexpr std::uint16_t kSearchCommands[] = {5, 7, 9, 16};

// The second word of a data frame.
constexpr std::uint32_t kStreamResult = 1;
constexpr std::uint32_t kQueryResult = 2;
constexpr std::uint32_t kFileBlock = 2;
constexpr std::uint32_t kPicture = 3;

// With its 16 bytes of head a full block makes a length of 8208, which fits the frame's 16-bit
// field.
constexpr std::size_t kBlockSize = 8192;
constexpr std::size_t kSendSize = 256 * 1024;

constexpr std::uint32_t kFileInfoTag = 2;
constexpr std::uint32_t kKeyTag = 0x63643000;
constexpr std::uint32_t kVideoTag = 0x63643100;
constexpr std::uint32_t kPictureMs = 40;

// The recordings that overlap the wanted one in time, and the end of data.
Bytes Results(const Archive& archive, const Recording& wanted, std::uint32_t kind) {
  Bytes frames;
  for (const Recording& found : archive.recordings) {
    if (found.deviceId != wanted.deviceId || found.day != wanted.day) continue;
    // The bounds differ: a recording from 10 to 20 is left out of a search that begins at 20, but
    // found by one that ends at 10.
    if (found.endSecond <= wanted.beginSecond || found.beginSecond > wanted.endSecond) continue;
    const Bytes record = Join({Text(found.name, 256), U32(found.beginSecond), U32(found.endSecond),
                               Text(found.deviceId, 32), U32(found.content->size()), Zeros(16)});
    Append(frames, DataFrameBytes(0, kind, record));
  }
  return Join({frames, FrameBytes(kEndFrame)});
}

void SearchByStream(const Archive& archive, const Packet& request, Connection& connection) {
  const Bytes& body = request.body;
  const Recording wanted{.deviceId = TextAt(body, 4, 32),
                         .day = {U32At(body, 40), U32At(body, 44), U32At(body, 48)},
                         .beginSecond = U32At(body, 56),
                         .endSecond = U32At(body, 60)};
  connection.Send(Join({Answer(request), Results(archive, wanted, kStreamResult)}));
}

void SearchByQuery(const Archive& archive, const Packet& request, Connection& connection) {
  const Bytes& body = request.body;
  // Three 16-bit numbers in a row, for hour, minute and second: 1, 2 and 3 give 3723.
  const auto secondAt = [&](std::size_t hour) -> std::uint32_t {
    return U16At(body, hour) * 3600 + U16At(body, hour + 2) * 60 + U16At(body, hour + 4);
  };
  const Recording wanted{.deviceId = TextAt(body, 0, 32),
                         .day = {U16At(body, 40), U16At(body, 42), U16At(body, 46)},
                         .beginSecond = secondAt(48),
                         .endSecond = secondAt(64)};
  connection.Send(Join({Answer(request), Results(archive, wanted, kQueryResult)}));
}

// Answers the request, and gives the recording that it names unless it was refused.
const Recording* Accept(const Archive& archive, const Packet& request, std::size_t nameOffset,
                        Connection& connection) {
  // Device and name must both match; the name stands at 36 in a download request and at 64 in a
  // playback request.
  const auto found = std::ranges::find_if(archive.recordings, [&](const Recording& recording) {
    return recording.deviceId == TextAt(request.body, 4, 32) &&
           recording.name == TextAt(request.body, nameOffset, 256);
  });
  const bool known = found != archive.recordings.end();
  connection.Send(Answer(request, known ? 0 : kNoSuchFile));
  return known ? &*found : nullptr;
}

void Download(const Archive& archive, const Packet& request, Connection& connection) {
  const Recording* recording = Accept(archive, request, 36, connection);
  if (!recording) return;
  const Bytes& content = *recording->content;
  Bytes frames;
  // An offset at or past the end skips the loop, and the client gets just the end frame. From 0,
  // 20000 bytes go as blocks of 8192, 8192 and 3616.
  for (std::size_t offset = U32At(request.body, 356); offset < content.size();) {
    const std::size_t size = std::min(kBlockSize, content.size() - offset);
    // As DataFrameBytes would, but the block is copied only once.
    Append(frames, Join({Text("@@@dc"), U8(0x40 | kDataFrame), U16(16 + size), U32(offset),
                         U32(kFileBlock)}));
    frames.insert(frames.end(), content.data() + offset, content.data() + offset + size);
    offset += size;
    // Blocks are gathered until 32 full ones pass the limit; what is left over goes out with the
    // end frame.
    if (frames.size() < kSendSize) continue;
    if (!connection.Send(frames)) return;
    frames.clear();
  }
  connection.Send(Join({frames, FrameBytes(kEndFrame)}));
}

// Takes what the client has sent meanwhile. False when it wants no more.
bool FollowControls(Connection& connection, bool& iframeOnly) {
  // Reads only when something is waiting, so that a quiet client does not hold up the pictures.
  while (connection.HasInput()) {
    const auto frame = connection.ReadFrame();
    if (!frame || frame->type == kStopFrame) return false;
    if (frame->type == kIFrameControlFrame) iframeOnly = U32At(frame->payload, 4) != 0;
  }
  return true;
}

void Play(const Archive& archive, const Packet& request, Connection& connection) {
  const Recording* recording = Accept(archive, request, 64, connection);
  if (!recording || archive.clip.empty() || !connection.Send(FileInfoFrameBytes())) return;
  const auto picture = [&](std::uint32_t number) -> const CodedPicture& {
    return archive.clip[number % archive.clip.size()];
  };
  // A recording of 4 seconds has 100 pictures, however long the clip is. The difference is
  // unsigned, so the end must not lie before the beginning.
  const std::uint32_t count = (recording->endSecond - recording->beginSecond) * 1000 / kPictureMs;
  // The position is in milliseconds from the recording's beginning: 1010 gives picture 25. From
  // there it steps back to a key frame, or to 0, since a decoder cannot start in between.
  std::uint32_t number = U32At(request.body, 52) / kPictureMs;
  while (number > 0 && !picture(number).IsKey()) --number;

  bool iframeOnly = U32At(request.body, 60) != 0;
  bool skipping = false;  // full video goes on only with a key frame
  auto due = std::chrono::steady_clock::now();
  for (; number < count; ++number) {
    if (!connection.Pause(due - std::chrono::steady_clock::now())) return;
    if (!FollowControls(connection, iframeOnly)) return;
    // The due time grows by a fixed step, 20000 microseconds at speed 2, whatever sending took, so
    // delays do not add up. Skipped pictures advance it too, which keeps the key frames at their
    // proper times.
    if (archive.playbackSpeed != 0) {
      due += std::chrono::microseconds(kPictureMs * 1000 / archive.playbackSpeed);
    }
    const bool key = picture(number).IsKey();
    // A key frame clears this. Other pictures are left out while only key frames are wanted, and
    // afterwards until the next key frame, because they build on pictures that were not sent.
    skipping = !key && (skipping || iframeOnly);
    if (skipping) continue;
    connection.Send(MediaFrameBytes(key ? kKeyTag : kVideoTag, StampAt(number * kPictureMs),
                                    picture(number).ToAnnexB()));
  }
  connection.Send(FrameBytes(kEndFrame));
}

}  // namespace

void ServeRecordings(Platform& platform, Archive archive) {
  // Each handler holds a share of the archive, which thus outlives this call without a copy for
  // each route.
  const auto shared = std::make_shared<const Archive>(std::move(archive));
  const auto script = [&](auto* serve) {
    return
        [=](const Packet& request, Connection& connection) { serve(*shared, request, connection); };
  };
  platform.data.OnRequest(kSearchStream, script(SearchByStream));
  platform.data.OnRequest(kDownloadStream, script(Download));
  platform.data.OnRequest(kPlaybackStream, script(Play));
  for (const std::uint16_t command : kSearchCommands) {
    platform.directory.OnRequest({4, command}, script(SearchByQuery));
    platform.query.OnRequest({4, command}, script(SearchByQuery));
  }
}

void ServeSnapshots(Platform& platform, const Bytes& picture) {
  platform.data.AnswerRequest(kSnapshotStream, 0, {},
                              Join({DataFrameBytes(0, kPicture, picture), FrameBytes(kEndFrame)}));
}

Bytes FileInfoFrameBytes() {
  return MediaFrameBytes(kFileInfoTag, 0, Join({Zeros(24), U64(StampAt(0)), Zeros(88)}));
}

// The bytes come behind 16 of head: the tag, four zeros and the stamp.
Bytes MediaFrameBytes(std::uint32_t tag, std::uint64_t stamp, const Bytes& bytes) {
  return DataFrameBytes(0, 0, Join({U32(tag), Zeros(4), U64(stamp), bytes}));
}

}  // namespace sim
