#pragma once

#include <cstdint>
#include <functional>

#include "sim/platform.h"
#include "sim/services/rtsp.h"

namespace sim {

// What every camera of the platform shows.
struct LiveVideo {
  static constexpr std::uint64_t kPictureMicroseconds = 40000;

  Bytes h264;  // Annex B, with one slice a picture
  Bytes g726;  // sent along with the pictures to a client that asks for audio

  bool paced = true;         // 25 pictures a second; otherwise as fast as the client reads
  std::uint64_t passes = 0;  // through the clip, and then silence; 0 is without end
  std::size_t packetSize = 1400;
  std::uint16_t firstSequence = 0;
  // A device stamps its packets with microseconds, which other RTSP clients cannot read.
  bool standardRtpClock = false;

  // Gets all that a client sends, on that connection's thread.
  std::function<void(const RtspRequest&)> onRequest;
};

// Makes the media server answer RTSP and stream the video.
void ServeLiveVideo(Platform& platform, LiveVideo video);

}  // namespace sim
