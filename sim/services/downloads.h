#pragma once

#include <map>
#include <vector>

#include "sim/platform.h"

namespace sim {

inline constexpr Route kDeviceList{2, 32};
inline constexpr Route kAlarmShields{6, 3};
inline constexpr Route kAppInfo{6, 17};
inline constexpr Route kMapTable{6, 21};
inline constexpr Route kAddMapLine{6, 25};
inline constexpr Route kUserInfo{6, 49};
inline constexpr Route kUserTransparent{6, 50};

// What the directory server has to download. The records are given whole, at their sizes.
struct Downloads {
  Bytes appInfo;
  std::vector<Bytes> deviceRecords;      // 104 bytes each
  std::vector<Bytes> longDeviceRecords;  // 856
  std::vector<std::uint32_t> alarmShields;
  std::vector<Bytes> mapTabs;     // 672
  std::vector<Bytes> mapLines;    // 220672
  std::map<int, Bytes> userInfo;  // by section
  std::uint32_t addedLineNumber = 1;
};

// Serves all seven downloads. A user-transparent request gets its own bytes back, and a map line
// that is added is answered but not kept.
void ServeDownloads(Platform& platform, const Downloads& downloads);

}  // namespace sim
