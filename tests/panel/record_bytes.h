// Records spelled out byte by byte, for the simulated device: texts zero-padded in their fields,
// numbers little-endian, as the device's records hold them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sim/panel_device/panel_device.h"

namespace test {

// Writes `text` at `offset`, growing the record as needed; the rest of the field is not touched.
inline void PutText(sim::Bytes& record, std::size_t offset, std::string_view text) {
  if (record.size() < offset + text.size()) record.resize(offset + text.size());
  std::copy(text.begin(), text.end(), record.begin() + offset);
}

inline void PutLittle(sim::Bytes& record, std::size_t offset, std::uint32_t value, int bytes) {
  if (record.size() < offset + bytes) record.resize(offset + bytes);
  for (int i = 0; i < bytes; ++i) record[offset + i] = static_cast<std::uint8_t>(value >> 8 * i);
}
inline void PutU16(sim::Bytes& record, std::size_t offset, std::uint16_t value) {
  PutLittle(record, offset, value, 2);
}
inline void PutU32(sim::Bytes& record, std::size_t offset, std::uint32_t value) {
  PutLittle(record, offset, value, 4);
}

inline std::uint32_t GetLittle(const sim::Bytes& record, std::size_t offset, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | record.at(offset + i);
  return value;
}

}  // namespace test
