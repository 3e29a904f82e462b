// Every family of both libraries at once, for many object lifetimes, against a platform that breaks
// its connections, stalls, sends in pieces, cuts its frames short, drops datagrams and restarts.
//
//   soak [--lifetimes N] [--threads N] [--open N] [--seed N] [--harsh 1]
//
// Fails, with a line on stderr for each fault, when a callback comes after its Stop or Close, when
// a transfer that was reported complete holds other bytes, or when threads, descriptors or memory
// are not back where they began. An export that does not return ends the process.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "sim/platform.h"
#include "tests/decoder/recorder/plugin_recorder.h"
#include "tests/harness/files.h"
#include "tests/harness/usage.h"
#include "tests/soak/families.h"
#include "tests/soak/host.h"

namespace soak {
namespace {

using namespace std::chrono_literals;
using test::Usage;

constexpr auto kSettling = 60s;
constexpr int kSteadyLooks = 40;
// What the heap may grow by over a run: the libraries' pools reach their size in the warm-up.
constexpr long kHeapSlack = 4 << 20;

constexpr auto kSpeech = 20ms;
constexpr std::size_t kSpeechBytes = 320;  // of 16-bit samples, at 8000 a second
constexpr int kSpeechesKept = 50;

// Speaks into every open capture of the plug-in, on a thread of its own, and forgets the calls
// that the plug-in has noted, so that they neither fill the memory nor count as the libraries'.
class Microphone {
 public:
  Microphone() : thread_([this](const std::stop_token& stop) { Speak(stop); }) {}

  void Forget() { plugin_.Clear(); }

 private:
  void Speak(const std::stop_token& stop) {
    const sim::Bytes speech = sim::Noise(kSpeechBytes, 99);
    for (int count = 1; !stop.stop_requested(); ++count) {
      plugin_.Capture(speech);
      if (count % kSpeechesKept == 0) Forget();
      std::this_thread::sleep_for(kSpeech);
    }
  }

  test::PluginRecorder plugin_;
  std::jthread thread_;
};

// The simulator's threads for connections that the client has left end on their own, after any
// stall that they were in. Without a target, until the counts have held for a while.
Usage Settled(std::optional<Usage> target = std::nullopt) {
  const auto end = std::chrono::steady_clock::now() + kSettling;
  Usage now = test::UsageNow();
  for (int steady = 0; std::chrono::steady_clock::now() < end;) {
    if (target && now.threads <= target->threads && now.descriptors <= target->descriptors) break;
    std::this_thread::sleep_for(50ms);
    const Usage next = test::UsageNow();
    steady = next.threads == now.threads && next.descriptors == now.descriptors ? steady + 1 : 0;
    now = next;
    if (!target && steady == kSteadyLooks) break;
  }
  return now;
}

bool Compare(const char* what, long before, long after, long slack) {
  std::printf("  %-12s %12ld -> %12ld\n", what, before, after);
  if (after <= before + slack) return true;
  std::fprintf(stderr, "soak: %s grew from %ld to %ld\n", what, before, after);
  return false;
}

Settings Parse(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::uint64_t value = std::strtoull(argv[i + 1], nullptr, 10);
    if (!std::strcmp(argv[i], "--lifetimes")) settings.lifetimes = value;
    if (!std::strcmp(argv[i], "--threads")) settings.threads = static_cast<unsigned>(value);
    if (!std::strcmp(argv[i], "--open")) settings.mostOpen = value;
    if (!std::strcmp(argv[i], "--seed")) settings.seed = value;
    if (!std::strcmp(argv[i], "--harsh")) settings.harsh = value != 0;
  }
  return settings;
}

// In percent of the connections and datagrams; --harsh makes each misdeed several times as likely,
// and stalls long enough for the libraries' ten-second answer time-outs.
sim::Faults FaultsOf(const Settings& settings, std::uint64_t server) {
  const int scale = settings.harsh ? 4 : 1;
  return {.seed = settings.seed * 10 + server,
          .stallPercent = 6 * scale,
          .splitPercent = 10,
          .cutPercent = 4 * scale,
          .resetPercent = 4 * scale,
          .dropPercent = 3 * scale,
          .longestStall = settings.harsh ? 15s : 1s};
}

void PrintTally(const Settings& settings, std::chrono::milliseconds slowest) {
  const Tally& tally = TheTally();
  std::printf("soak: %llu lifetimes on %u threads, seed %llu; slowest export %lld ms\n",
              static_cast<unsigned long long>(settings.lifetimes), settings.threads,
              static_cast<unsigned long long>(settings.seed),
              static_cast<long long>(slowest.count()));
  std::printf("  transfers complete and exact %llu, failed %llu; refused %llu\n",
              static_cast<unsigned long long>(tally.completions.load()),
              static_cast<unsigned long long>(tally.failures.load()),
              static_cast<unsigned long long>(tally.refusals.load()));
  tally.Print();
}

// One login, with the host's threads at work while the platform misbehaves.
std::chrono::milliseconds Session(const Settings& settings, sim::Platform& platform,
                                  const std::string& folder, Microphone& microphone) {
  // The first login is not tried again, so the faults begin after it.
  LogIn(platform);
  std::uint64_t server = 0;
  for (sim::Server* each : Servers(platform)) each->Disturb(FaultsOf(settings, server++));
  const auto slowest = RunHost(settings, platform, folder);
  microphone.Forget();
  LogOut();
  for (sim::Server* each : Servers(platform)) each->Disturb({});
  return slowest;
}

int Run(const Settings& settings) {
  Microphone microphone;
  const test::TempDir folder;
  sim::Platform platform;
  Serve(platform, folder.Path());
  const Usage before = test::UsageNow();

  // A first, shorter session fills the libraries' pools and caches, and lets the system make what
  // it keeps for the life of a process that has used sockets. The heap is counted from after it,
  // threads from before, and descriptors from before unless the system keeps handles so.
  Settings warmUp = settings;
  warmUp.lifetimes = std::max<std::uint64_t>(settings.lifetimes / 20, 2 * settings.mostOpen);
  Session(warmUp, platform, folder.Path(), microphone);
  const Usage warm = Settled();
  const long descriptors = test::kDescriptorsGrowOnFirstUse ? warm.descriptors : before.descriptors;
  const auto slowest = Session(settings, platform, folder.Path(), microphone);
  const Usage end = Settled(Usage{before.threads, descriptors});

  PrintTally(settings, slowest);
  bool good = TheTally().lateCallbacks == 0 && TheTally().wrongBytes == 0;
  good &= Compare("threads", before.threads, end.threads, 0);
  good &= Compare("descriptors", descriptors, end.descriptors, test::kSystemDescriptors);
  good &= Compare("heap", warm.heap, end.heap, kHeapSlack);
  std::printf("soak: %s\n", good ? "passed" : "FAILED");
  return good ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace soak

int main(int argc, char** argv) { return soak::Run(soak::Parse(argc, argv)); }
