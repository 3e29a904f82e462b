#pragma once

#include <cstdint>

namespace panel {

inline constexpr int kDaysPerWeek = 7;
inline constexpr int kBucketsPerDay = 4;

#pragma pack(push, 1)
// A time of day as the device keeps it. Nothing stops a device from sending an hour above 23.
struct CfgTimeOfDay {
  std::uint8_t hour;
  std::uint8_t minute;
  std::uint8_t second;

  bool operator==(const CfgTimeOfDay&) const = default;
};

struct CfgTimeBucket {
  CfgTimeOfDay start;
  CfgTimeOfDay stop;
};

// The schedule of one day, shared by the record schedule and the alarm inputs.
struct CfgDaySchedule {
  CfgTimeBucket buckets[kBucketsPerDay];
  std::uint8_t
      flag;  // written with each bucket the schedule dialog stores; never read by the panel
};

struct CfgChannelSchedule {
  std::uint8_t channel;
  CfgDaySchedule days[kDaysPerWeek];  // Sunday first
  std::uint8_t reserved;
};

// The weekly record schedule of four channels, sent and received whole.
struct CfgVideoSchedule {
  CfgChannelSchedule channels[4];
  std::uint8_t reserved[12];
  std::uint8_t uploadAfterRecording[4];  // per channel, 0 or 1
};
#pragma pack(pop)
static_assert(sizeof(CfgTimeBucket) == 6);
static_assert(sizeof(CfgDaySchedule) == 25);
static_assert(sizeof(CfgChannelSchedule) == 177);
static_assert(sizeof(CfgVideoSchedule) == 724);

}  // namespace panel
