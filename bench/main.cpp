// bench [NAME...]: measures the libraries, each figure beside its reference, and prints a table.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "bench/benchmarks.h"
#include "bench/measure.h"
#include "kelpra.h"

namespace {

using namespace bench;

struct Benchmark {
  std::string_view name;
  void (*run)(const Platforms&);
};

// The streams come first, while no freed memory hides what they take.
constexpr Benchmark kBenchmarks[] = {
    {"streams", ManyStreams}, {"intake", StreamIntake}, {"first", FirstFrame},
    {"stop", Stopping},       {"download", Download},   {"playback", PlaybackMemory},
    {"commands", Commands},   {"idle", Idle},
};

void AllowManySockets() {
  rlimit limit;
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int main(int argc, char** argv) try {
  const std::vector<std::string_view> chosen(argv + 1, argv + argc);
  for (const std::string_view name : chosen) {
    Require(std::ranges::count(kBenchmarks, name, &Benchmark::name) == 1,
            "finding a benchmark named " + std::string(name));
  }
  const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  std::filesystem::current_path(bin);
  AllowManySockets();
  const ServerProcess servers;
  KELPRA_Initialize();
  std::filesystem::current_path(bin);  // loading the plug-in has changed it

  PrintHeading();
  for (const auto& [name, run] : kBenchmarks) {
    if (chosen.empty() || std::ranges::count(chosen, name) > 0) run(servers.platforms());
  }
  KELPRA_UnInitialize();
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "bench: %s\n", error.what());
  return 1;
}
