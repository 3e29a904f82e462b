#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The platform's wire bytes, spelt out field by field:
//
//   Join({U32(3), Text("CAR1", 32), Zeros(328)})
namespace sim {

using Bytes = std::vector<std::uint8_t>;

// Numbers are little-endian.
Bytes U8(std::uint8_t value);
Bytes U16(std::uint16_t value);
Bytes U32(std::uint32_t value);
Bytes U64(std::uint64_t value);
Bytes Zeros(std::size_t count);
Bytes Text(std::string_view text);
// Cut or zero-padded to the width; a text that fills it has no terminator.
Bytes Text(std::string_view text, std::size_t width);
Bytes Join(std::initializer_list<Bytes> pieces);
void Append(Bytes& bytes, const Bytes& more);
// Bytes that do not repeat, and are the same for the same seed.
Bytes Noise(std::size_t count, std::uint32_t seed = 1);

// What lies beyond the end is left out, or reads as zero.
Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t count = SIZE_MAX);
std::uint16_t U16At(const Bytes& bytes, std::size_t offset);
std::uint32_t U32At(const Bytes& bytes, std::size_t offset);
std::uint64_t U64At(const Bytes& bytes, std::size_t offset);
std::string TextAt(const Bytes& bytes, std::size_t offset, std::size_t width);

// A request or an answer: the 48-byte header and a body.
struct Packet {
  std::uint8_t type = 0;
  std::uint16_t command = 0;
  Bytes body;
  std::string session;
  std::uint16_t sequence = 0;
  std::uint8_t result = 0;

  bool operator==(const Packet&) const = default;
};

inline constexpr std::size_t kHeaderSize = 48;

Bytes Encode(const Packet& packet);
// Strict: nothing unless encoding the result gives these very bytes again.
std::optional<Packet> Decode(const Bytes& bytes);
// The answer to a request: its type, session and sequence, and the next command.
Bytes Answer(const Packet& request, std::uint8_t result = 0, const Bytes& body = {});

// An "@@@dc" frame.
struct Frame {
  std::uint8_t type = 0;
  Bytes payload;

  bool operator==(const Frame&) const = default;
};

enum FrameType : std::uint8_t {
  kAudioFrame = 4,
  kNoticeFrame = 5,
  kKeepAliveFrame = 6,
  kStopFrame = 8,
  kAudioHeadFrame = 12,
  kEndFrame = 14,
  kStatusFrame = 15,
  kDataFrame = 16,
  kUploadResultFrame = 18,
  kResultFrame = 19,
  kProgressFrame = 20,
  kIFrameControlFrame = 21,
  kBroadcastListFrame = 22,
  kBroadcastStatusFrame = 23,
};

Bytes FrameBytes(std::uint8_t type, const Bytes& payload = {});
Bytes DataFrameBytes(std::uint32_t value, std::uint32_t kind, const Bytes& data);

// The 204-byte record that names a server.
struct ServerAddress {
  std::string ip;
  std::uint16_t port = 0;
  std::string ip2;
  std::string host;
  std::uint32_t serverId = 0;
};

Bytes Encode(const ServerAddress& address);

}  // namespace sim
