#pragma once

#include <cstdint>

#include "panel/config/fixed_text.h"

namespace panel {

#pragma pack(push, 1)
struct CfgDateTime {
  std::uint16_t year;
  std::uint8_t month;
  std::uint8_t day;
  std::uint8_t hour;
  std::uint8_t minute;
  std::uint8_t second;
};

// A search of the files of one channel within one day.
struct CfgFileQuery {
  std::uint8_t channel;  // 0-based
  std::uint8_t typeMask;
  CfgDateTime start;
  CfgDateTime end;
  std::uint32_t firstIndex;  // 1-based index of the first entry wanted
};

// The head of a reply; `count` entries follow it.
struct CfgFileQueryReply {
  std::uint32_t total;
  std::uint32_t count;
};

struct CfgVideoFile {
  FixedText<128> path;
  CfgDateTime start;
  CfgDateTime end;
  std::uint32_t size;
  std::uint8_t reserved;
};

struct CfgSnapshotFile {
  FixedText<128> path;
  CfgDateTime time;
  std::uint32_t size;
  std::uint8_t reserved;
};
#pragma pack(pop)
static_assert(sizeof(CfgDateTime) == 7);
static_assert(sizeof(CfgFileQuery) == 20);
static_assert(sizeof(CfgFileQueryReply) == 8);
static_assert(sizeof(CfgVideoFile) == 147);
static_assert(sizeof(CfgSnapshotFile) == 140);

}  // namespace panel
