#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace core {

static_assert(std::endian::native == std::endian::little, "records are sent as they lie in memory");

using Bytes = std::span<const std::uint8_t>;
using MutableBytes = std::span<std::uint8_t>;
using Buffer = std::vector<std::uint8_t>;

// A wire or file record. Padding would leak stray bytes to the peer, so there may be none.
template <class T>
concept Record = std::has_unique_object_representations_v<T> && !std::is_pointer_v<T> &&
                 !std::is_convertible_v<T, Bytes>;

// The record at the front of outside bytes, or nothing when they are too few.
template <Record T>
std::optional<T> ReadRecord(Bytes bytes) {
  if (bytes.size() < sizeof(T)) return std::nullopt;
  T record;
  std::memcpy(static_cast<void*>(&record), bytes.data(), sizeof(T));
  return record;
}

// As ReadRecord, and moves `bytes` on past the record.
template <Record T>
std::optional<T> TakeRecord(Bytes& bytes) {
  const auto record = ReadRecord<T>(bytes);
  if (record) bytes = bytes.subspan(sizeof(T));
  return record;
}

inline Bytes AsBytes(Bytes bytes) { return bytes; }

template <Record T>
Bytes AsBytes(const T& record) {
  return {reinterpret_cast<const std::uint8_t*>(&record), sizeof(T)};
}

inline Bytes TextBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline void Append(Buffer& buffer, Bytes bytes) {
  if (bytes.empty()) return;
  const std::size_t used = buffer.size();
  buffer.resize(used + bytes.size());
  std::memcpy(buffer.data() + used, bytes.data(), bytes.size());
}

// Records and byte ranges, one after the other.
template <class... Pieces>
Buffer Concat(const Pieces&... pieces) {
  Buffer buffer;
  buffer.reserve((AsBytes(pieces).size() + ...));
  (Append(buffer, AsBytes(pieces)), ...);
  return buffer;
}

}  // namespace core
