/*
 * Cuts H.264 units into RTP payloads and frames them for an RTSP connection. The RTP header is
 * added only by RtpTrack, so packets cut once can be sent again under other sequence numbers and
 * stamps.
 */
#include "sim/services/rtp.h"

#include <algorithm>

#include "sim/services/h264.h"

namespace sim {
namespace {

void AppendBigEndian16(Bytes& out, std::size_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

void AppendInterleavedHead(Bytes& out, std::uint8_t channel, std::size_t length) {
  out.push_back('$');
  out.push_back(channel);
  AppendBigEndian16(out, length);
}

}  // namespace

std::vector<RtpPacket> PacketizeUnit(const Bytes& unit, std::size_t packetSize) {
  if (unit.size() <= packetSize) return {{unit, IsSlice(unit)}};
  std::vector<RtpPacket> packets;
  // Two bytes of each packet go to the FU-A indicator and header, so packetSize must exceed 2. The
  // loop starts at 1 because those two carry the unit's first byte: 3000 bytes at 1400 give
  // fragments of 1398, 1398 and 203.
  const std::size_t step = packetSize - 2;
  for (std::size_t offset = 1; offset < unit.size(); offset += step) {
    const bool last = offset + step >= unit.size();
    // For a first byte of 0x65 the indicator is 0x7C, and the header is 0x85 in the first
    // fragment, 0x05 in between and 0x45 in the last.
    const Bytes indicator = U8((unit[0] & 0xE0) | 28);
    const Bytes header = U8((offset == 1 ? 0x80 : 0) | (last ? 0x40 : 0) | (unit[0] & 0x1F));
    packets.push_back(
        {Join({indicator, header, Slice(unit, offset, step)}), last && IsSlice(unit)});
  }
  return packets;
}

std::vector<std::vector<RtpPacket>> PacketizeClip(const Bytes& h264, std::size_t packetSize) {
  std::vector<std::vector<RtpPacket>> pictures;
  for (const CodedPicture& picture : SplitPictures(h264)) {
    const auto packets = std::back_inserter(pictures.emplace_back());
    for (const Bytes& unit : picture.units) {
      std::ranges::move(PacketizeUnit(unit, packetSize), packets);
    }
  }
  return pictures;
}

Bytes Interleaved(std::uint8_t channel, const Bytes& bytes) {
  Bytes out;
  AppendInterleavedHead(out, channel, bytes.size());
  Append(out, bytes);
  return out;
}

void RtpTrack::Write(Bytes& out, const RtpPacket& packet, std::uint64_t stamp) {
  AppendInterleavedHead(out, channel, 12 + packet.payload.size());
  out.push_back(0x80);
  out.push_back((packet.marker ? 0x80 : 0) | packet.payloadType);
  // The number wraps from 65535 to 0 by its type.
  AppendBigEndian16(out, sequence++);
  for (int shift = 0; shift < 64; shift += 8)
    out.push_back(static_cast<std::uint8_t>(stamp >> shift));
  Append(out, packet.payload);
}

Bytes RtpTrack::Encode(const std::vector<RtpPacket>& packets, std::uint64_t stamp) {
  Bytes out;
  for (const RtpPacket& packet : packets) Write(out, packet, stamp);
  return out;
}

}  // namespace sim
