#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace panel {

inline constexpr std::uint32_t CFG_PACKET_MAGIC = 0xABBA3AA3;
inline constexpr std::size_t kPacketHead = 14;  // magic, 1, 1, code, 1, payload length
inline constexpr std::size_t kPacketMin = kPacketHead + 2;
inline constexpr std::size_t kPacketMax = 1024;
inline constexpr std::size_t kPayloadMax = kPacketMax - kPacketMin;

// Sum of the bytes, each unsigned, modulo 65536.
std::uint16_t CalcChecksum(std::span<const std::uint8_t> bytes);

// A request packet for `code` with `payload` (at most kPayloadMax bytes).
std::vector<std::uint8_t> BuildPacket(std::uint32_t code, std::span<const std::uint8_t> payload);

// The payload of a reply of `length` bytes: everything between the head and the checksum.
// Nothing when the length lies outside 16..1024 or the checksum is wrong. The reply's own code
// and length field are not trusted; the length given by the host is.
std::optional<std::span<const std::uint8_t>> ReplyPayload(std::span<const std::uint8_t> reply);

}  // namespace panel
