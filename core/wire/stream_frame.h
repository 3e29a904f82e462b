#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/base/bytes.h"

// The frames that both sides exchange once a server has accepted a TCP connection.
namespace core {

enum StreamType : std::uint8_t {
  STREAM_TYPE_AUDIO = 4,
  STREAM_TYPE_NOTICE = 5,
  STREAM_TYPE_KEEPALIVE = 6,
  STREAM_TYPE_STOP = 8,
  STREAM_TYPE_AUDIO_HEAD = 12,
  STREAM_TYPE_END = 14,
  STREAM_TYPE_STATUS = 15,
  STREAM_TYPE_DATA = 16,
  STREAM_TYPE_UPLOAD_RESULT = 18,
  STREAM_TYPE_RESULT = 19,
  STREAM_TYPE_PROGRESS = 20,
  STREAM_TYPE_IFRAME_CTRL = 21,
  STREAM_TYPE_BC_DEVLIST = 22,
  STREAM_TYPE_BC_STATUS = 23,
};

inline constexpr std::array<char, 5> kStreamMarker = {'@', '@', '@', 'd', 'c'};

struct StreamHeader {
  static constexpr std::uint8_t kTypeBits = 0x3F;
  static constexpr std::uint8_t kSenderBits = 0x40;

  std::array<char, 5> marker;
  std::uint8_t typeByte;
  std::uint16_t length;  // header and payload

  StreamType type() const { return static_cast<StreamType>(typeByte & kTypeBits); }
};
static_assert(sizeof(StreamHeader) == 8);

// The front of a data frame's payload.
struct DataWords {
  std::uint32_t value;  // often a position
  std::uint32_t kind;   // what the data is
};

struct StreamDataHeader {
  StreamHeader header;
  DataWords words;
};
static_assert(sizeof(StreamDataHeader) == 16);

// A received frame. The payload points into the receiver's buffers.
struct StreamFrame {
  StreamType type;
  Bytes payload;
};

struct DataFrame {
  DataWords words;
  Bytes data;
};

constexpr StreamHeader PackStreamHeader(StreamType type, std::size_t payloadSize = 0) {
  return {kStreamMarker, static_cast<std::uint8_t>(StreamHeader::kSenderBits | type),
          static_cast<std::uint16_t>(sizeof(StreamHeader) + payloadSize)};
}

constexpr StreamDataHeader PackStreamData(DataWords words, std::size_t dataSize) {
  return {PackStreamHeader(STREAM_TYPE_DATA, sizeof words + dataSize), words};
}

// Nothing when the frame is of another type, or too short.
inline std::optional<DataFrame> ReadDataFrame(StreamFrame frame) {
  if (frame.type != STREAM_TYPE_DATA) return std::nullopt;
  const auto words = TakeRecord<DataWords>(frame.payload);
  if (!words) return std::nullopt;
  return DataFrame{*words, frame.payload};
}

}  // namespace core
