#include "sim/wire.h"

#include <algorithm>

namespace sim {
namespace {

Bytes Number(std::uint64_t value, std::size_t width) {
  Bytes bytes(width);
  for (std::size_t i = 0; i < width; ++i) bytes[i] = static_cast<std::uint8_t>(value >> 8 * i);
  return bytes;
}

std::uint64_t NumberAt(const Bytes& bytes, std::size_t offset, std::size_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width && offset + i < bytes.size(); ++i) {
    value |= std::uint64_t{bytes[offset + i]} << 8 * i;
  }
  return value;
}

}  // namespace

Bytes U8(std::uint8_t value) { return Number(value, 1); }
Bytes U16(std::uint16_t value) { return Number(value, 2); }
Bytes U32(std::uint32_t value) { return Number(value, 4); }
Bytes U64(std::uint64_t value) { return Number(value, 8); }
Bytes Zeros(std::size_t count) { return Bytes(count); }
Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes Text(std::string_view text, std::size_t width) {
  Bytes bytes = Text(text);
  bytes.resize(width);
  return bytes;
}

Bytes Join(std::initializer_list<Bytes> pieces) {
  Bytes bytes;
  for (const Bytes& piece : pieces) Append(bytes, piece);
  return bytes;
}

void Append(Bytes& bytes, const Bytes& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
}

Bytes Noise(std::size_t count, std::uint32_t seed) {
  Bytes bytes(count);
  for (std::uint8_t& byte : bytes) {
    seed = seed * 1664525 + 1013904223;
    byte = static_cast<std::uint8_t>(seed >> 24);
  }
  return bytes;
}

Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t count) {
  offset = std::min(offset, bytes.size());
  const auto first = bytes.begin() + offset;
  return Bytes(first, first + std::min(count, bytes.size() - offset));
}

std::uint16_t U16At(const Bytes& bytes, std::size_t offset) { return NumberAt(bytes, offset, 2); }
std::uint32_t U32At(const Bytes& bytes, std::size_t offset) { return NumberAt(bytes, offset, 4); }
std::uint64_t U64At(const Bytes& bytes, std::size_t offset) { return NumberAt(bytes, offset, 8); }

std::string TextAt(const Bytes& bytes, std::size_t offset, std::size_t width) {
  const Bytes field = Slice(bytes, offset, width);
  return std::string(field.begin(), std::find(field.begin(), field.end(), 0));
}

Bytes Encode(const Packet& packet) {
  return Join({U8('#'), U8(8), U16(packet.sequence), U8(packet.result), U8(packet.type),
               U16(packet.command), U32(kHeaderSize + packet.body.size()), Text(packet.session, 32),
               Zeros(4), packet.body});
}

std::optional<Packet> Decode(const Bytes& bytes) {
  if (bytes.size() < kHeaderSize) return std::nullopt;
  const Packet packet{.type = bytes[5],
                      .command = U16At(bytes, 6),
                      .body = Slice(bytes, kHeaderSize),
                      .session = TextAt(bytes, 12, 32),
                      .sequence = U16At(bytes, 2),
                      .result = bytes[4]};
  if (Encode(packet) != bytes) return std::nullopt;
  return packet;
}

Bytes Answer(const Packet& request, std::uint8_t result, const Bytes& body) {
  const std::uint16_t command = std::min(request.command + 1, UINT16_MAX + 0);
  return Encode(Packet{request.type, command, body, request.session, request.sequence, result});
}

Bytes FrameBytes(std::uint8_t type, const Bytes& payload) {
  return Join({Text("@@@dc"), U8(0x40 | type), U16(8 + payload.size()), payload});
}

Bytes DataFrameBytes(std::uint32_t value, std::uint32_t kind, const Bytes& data) {
  return FrameBytes(kDataFrame, Join({U32(value), U32(kind), data}));
}

Bytes Encode(const ServerAddress& address) {
  return Join({U32(address.serverId), Text(address.host, 128), Text(address.ip, 32),
               Text(address.ip2, 32), Zeros(2), U16(address.port), Zeros(4)});
}

}  // namespace sim
