#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "sim/platform.h"

namespace soak {

struct Settings {
  std::uint64_t lifetimes = 200;
  unsigned threads = 6;
  std::size_t mostOpen = 24;  // objects at once
  std::uint64_t seed = 1;
  bool harsh = false;  // more faults, and longer stalls
};

// Threads that open, start, stop and close objects of every family at random, each object handled
// by any of them in turn, until so many lifetimes have ended; and a thread that meanwhile restarts
// the platform's servers. Returns, once every object is closed, the longest that an export took.
std::chrono::milliseconds RunHost(const Settings& settings, sim::Platform& platform,
                                  const std::string& folder);

}  // namespace soak
