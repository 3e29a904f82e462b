#include "panel/config/packet.h"

#include <numeric>

namespace panel {
namespace {

constexpr std::uint8_t kFixedByte = 1;
constexpr std::uint16_t kFixedWord = 1;

void PutBig(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(value >> shift & 0xFF);
}

}  // namespace

std::uint16_t CalcChecksum(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint16_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

std::vector<std::uint8_t> BuildPacket(std::uint32_t code, std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> packet;
  packet.reserve(kPacketMin + payload.size());
  PutBig(packet, CFG_PACKET_MAGIC, 4);
  PutBig(packet, kFixedByte, 1);
  PutBig(packet, kFixedWord, 2);
  PutBig(packet, code, 4);
  PutBig(packet, kFixedByte, 1);
  PutBig(packet, static_cast<std::uint32_t>(payload.size()), 2);
  packet.insert(packet.end(), payload.begin(), payload.end());
  PutBig(packet, CalcChecksum(packet), 2);
  return packet;
}

std::optional<std::span<const std::uint8_t>> ReplyPayload(std::span<const std::uint8_t> reply) {
  if (reply.size() < kPacketMin || reply.size() > kPacketMax) return std::nullopt;
  const std::size_t end = reply.size() - 2;
  const std::uint16_t checksum = static_cast<std::uint16_t>(reply[end] << 8 | reply[end + 1]);
  if (CalcChecksum(reply.first(end)) != checksum) return std::nullopt;
  return reply.subspan(kPacketHead, end - kPacketHead);
}

}  // namespace panel
