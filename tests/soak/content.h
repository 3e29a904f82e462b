#pragma once

#include <string>
#include <vector>

#include "sim/wire.h"

// What the platform serves in a soak, and what each transfer must deliver whole.
namespace soak {

inline constexpr char kDevice[] = "CAR1";
inline constexpr char kOtherDevice[] = "CAR2";
inline constexpr char kRecordingName[] = "/rec/soak.264";
inline constexpr std::uint32_t kRecordingSeconds = 60;
inline constexpr char kStoredName[] = "exact";
inline constexpr char kDamagedName[] = "damaged";

struct Content {
  sim::Bytes recording = sim::Noise(300'000, 11);
  sim::Bytes snapshot = sim::Noise(10240 - 16, 12);  // the most that one frame may carry
  sim::Bytes config = sim::Noise(10'000, 13);
  sim::Bytes upload = sim::Noise(150'000, 14);
  sim::Bytes transparent = sim::Noise(600, 15);
  sim::Bytes status = sim::Noise(104, 16);
  sim::Bytes otherStatus = sim::Noise(104, 17);
  sim::Bytes statusRest = sim::Text("rest");
  std::vector<sim::Bytes> alarms{sim::Noise(732, 21), sim::Noise(732, 22), sim::Noise(732, 23)};
  std::vector<sim::Bytes> points{sim::Noise(60, 31), sim::Noise(60, 32)};
  // Each with the code of its callback in front.
  std::vector<sim::Bytes> deviceList;
  std::vector<sim::Bytes> mapTable;
  std::string uploadPath;
};

const Content& TheContent();
// Once, before the first use.
void MakeContent(const std::string& folder);

}  // namespace soak
