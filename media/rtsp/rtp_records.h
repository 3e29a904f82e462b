#pragma once

#include <array>
#include <bit>
#include <cstdint>

// RTP and RTCP (RFC 3550), as they travel inside an RTSP connection.
namespace media {

class BigEndian16 {
 public:
  BigEndian16() = default;
  constexpr explicit BigEndian16(std::uint16_t value) : swapped_(std::rotl(value, 8)) {}
  constexpr std::uint16_t value() const { return std::rotl(swapped_, 8); }

 private:
  std::uint16_t swapped_;
};

struct InterleavedHead {
  static constexpr char kMarker = '$';

  char marker;
  std::uint8_t channel;
  BigEndian16 length;  // of what follows
};
static_assert(sizeof(InterleavedHead) == 4);

struct RtpHeader {
  std::uint8_t flags;
  std::uint8_t typeByte;
  BigEndian16 sequence;
  // The devices use the places of the timestamp and the source for one little-endian stamp.
  std::array<std::uint8_t, 8> stampBytes;

  int version() const { return flags >> 6; }
  bool marker() const { return typeByte & 0x80; }
  std::uint8_t payloadType() const { return typeByte & 0x7F; }
  std::uint64_t stamp() const { return std::bit_cast<std::uint64_t>(stampBytes); }
};
static_assert(sizeof(RtpHeader) == 12);

struct RtcpSenderReport {
  static constexpr std::uint8_t kPacketType = 200;

  std::uint8_t flags;
  std::uint8_t packetType;
  BigEndian16 length;
  std::array<std::uint8_t, 24> senderInfo;
};
static_assert(sizeof(RtcpSenderReport) == 28);

}  // namespace media
