#pragma once

#include <cstdint>
#include <vector>

#include "sim/wire.h"

// H.264 and audio as RTP packets inside an RTSP connection.
namespace sim {

inline constexpr std::uint8_t kAudioChannel = 0;
inline constexpr std::uint8_t kVideoChannel = 2;
inline constexpr std::uint8_t kVideoReportChannel = 3;

struct RtpPacket {
  Bytes payload;
  bool marker = false;
  std::uint8_t payloadType = 96;
};

// The packets of one NAL unit, which comes without its start code: one, or FU-A fragments when it
// is longer than `packetSize`. The last packet of a slice has the marker.
std::vector<RtpPacket> PacketizeUnit(const Bytes& unit, std::size_t packetSize);

// The packets of each picture of an Annex B stream that has one slice a picture.
std::vector<std::vector<RtpPacket>> PacketizeClip(const Bytes& h264, std::size_t packetSize);

Bytes Interleaved(std::uint8_t channel, const Bytes& bytes);

// Numbers the packets of one channel and frames them.
struct RtpTrack {
  std::uint8_t channel = kVideoChannel;
  std::uint16_t sequence = 0;  // of the next packet

  // The stamp fills the places of the timestamp and the source, little-endian.
  void Write(Bytes& out, const RtpPacket& packet, std::uint64_t stamp);
  Bytes Encode(const std::vector<RtpPacket>& packets, std::uint64_t stamp = 0);
};

}  // namespace sim
