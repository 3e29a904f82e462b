#pragma once

#include <cstdint>

#include "panel/config/fixed_text.h"

namespace panel {

// The video-encoding page handles at most four channels: the device's records hold no more.
inline constexpr int kMaxVideoChannels = 4;

// Resolution codes of a stream. Code 2 is not offered; the device may still report it.
enum VideoResolution : std::uint8_t {
  RESOLUTION_QCIF = 0,
  RESOLUTION_CIF = 1,
  RESOLUTION_HALF_D1 = 3,
  RESOLUTION_D1 = 4,
};

#pragma pack(push, 1)
// One stream of one channel. The device sends eight: the main streams of channels 0-3, then
// their sub streams.
struct CfgVideoStream {
  std::uint8_t channel;  // 0-based
  FixedText<65> name;
  std::uint8_t resolution;       // VideoResolution; the sub stream has only QCIF and CIF
  std::uint8_t bitrateType;      // 0 CBR, 1 VBR
  std::uint8_t frameRate;        // 1..30
  std::uint16_t iFrameInterval;  // 1..149
  std::uint8_t reserved1[2];
  std::uint16_t bitrate;  // kbit/s, 32..4000
  std::uint8_t reserved2;
};

// The on-screen display of one channel.
struct CfgOsd {
  std::uint8_t channel;
  std::uint8_t showTime;
  std::uint8_t reserved1[3];
  std::uint16_t timeX;
  std::uint16_t timeY;
  std::uint8_t showTitle;
  std::uint8_t reserved2[3];
  std::uint16_t titleX;
  std::uint16_t titleY;
  FixedText<64> title;
};

// The streams as the device sends them: main streams first, sub streams after.
struct CfgVideoStreams {
  CfgVideoStream main[kMaxVideoChannels];
  CfgVideoStream sub[kMaxVideoChannels];
};

// What one Set writes for a channel: its main stream, then its sub stream.
struct CfgChannelStreams {
  CfgVideoStream main;
  CfgVideoStream sub;
};

struct CfgOsdTable {
  CfgOsd channels[kMaxVideoChannels];
};
#pragma pack(pop)
static_assert(sizeof(CfgVideoStream) == 76);
static_assert(sizeof(CfgOsd) == 81);
static_assert(sizeof(CfgVideoStreams) == 608);
static_assert(sizeof(CfgChannelStreams) == 152);
static_assert(sizeof(CfgOsdTable) == 324);

}  // namespace panel
