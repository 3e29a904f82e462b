#include "tests/harness/manual_clock.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/os/clock.h"
#include "tests/harness/waiting.h"

namespace {

constexpr std::uint32_t kLongestSleepMs = 4;
// Longer than any thread sleeps between two looks at the clock, the thread pool's included.
constexpr std::chrono::milliseconds kLookInterval{7};
constexpr int kQuietLooks = 3;

std::atomic<std::uint32_t> g_now = UINT32_MAX - 20000;

// A thread that only lacks a processor shows as running, too.
bool OtherThreadsSleep() {
  const std::string self = std::to_string(gettid());
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string status;
    std::getline(std::ifstream(task.path() / "stat"), status);
    const std::size_t nameEnd = status.rfind(") ");
    if (task.path().filename() == self || nameEnd == std::string::npos) continue;
    if (status[nameEnd + 2] != 'S') return false;
  }
  return true;
}

}  // namespace

std::uint32_t os::TickCount() { return g_now; }

std::uint32_t os::RealWait(std::uint32_t ticks) { return std::min(ticks, kLongestSleepMs); }

namespace test {

void Settle() {
  for (int look = 0; look < kQuietLooks; ++look) {
    std::this_thread::sleep_for(kLookInterval);
    // Twice, because one thread may wake another just behind the first pass.
    if (!Eventually([] { return OtherThreadsSleep() && OtherThreadsSleep(); })) {
      throw std::runtime_error("the process does not come to rest");
    }
  }
}

void Elapse(std::uint32_t ms, std::uint32_t step) {
  Settle();
  for (; ms > 0; ms -= step) {
    step = std::min(step, ms);
    g_now += step;
    Settle();
  }
}

}  // namespace test
