#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/platform.h"
#include "sim/services/h264.h"

namespace sim {

inline constexpr Route kSnapshotStream = DataStream(1);
inline constexpr Route kSearchStream = DataStream(2);
inline constexpr Route kDownloadStream = DataStream(3);
inline constexpr Route kPlaybackStream = DataStream(5);

struct Day {
  std::uint32_t year = 0;
  std::uint32_t month = 0;
  std::uint32_t day = 0;

  bool operator==(const Day&) const = default;
};

// A search gives the two seconds as the values A and B, and the content's length as C.
struct Recording {
  std::string deviceId;
  std::string name;
  Day day;
  std::uint32_t beginSecond = 0;
  std::uint32_t endSecond = 0;
  std::shared_ptr<const Bytes> content = std::make_shared<Bytes>();  // what a download gets
};

struct Archive {
  std::vector<Recording> recordings;
  // What a playback of any of them gets, over and over for as long as the recording lasts.
  std::vector<CodedPicture> clip;
  // How many times faster than real time a playback is sent; 0 is as fast as the client takes it.
  std::uint32_t playbackSpeed = 0;
};

// Makes the platform answer searches in every location, downloads from any offset, and playbacks
// from the key frame at or before any position. A file that it does not have is refused.
void ServeRecordings(Platform& platform, Archive archive);

// Makes the data server send this picture, which has to fit one frame, for every snapshot.
void ServeSnapshots(Platform& platform, const Bytes& picture);

// The frames of a playback, and the stamp that belongs to a position in milliseconds.
Bytes FileInfoFrameBytes();
Bytes MediaFrameBytes(std::uint32_t tag, std::uint64_t stamp, const Bytes& bytes);
constexpr std::uint64_t StampAt(std::uint64_t position) {
  return 1'375'797'909'000'000 + position * 1000;
}

}  // namespace sim
