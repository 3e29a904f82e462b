#include "tests/soak/host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "kelpra.h"
#include "tests/soak/families.h"

namespace soak {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Beyond this an export is taken to hang. Sanitizers make everything several times slower.
constexpr auto kHang = 30s;
constexpr auto kLongestPause = 20ms;
constexpr auto kLongestOutage = 300ms;
constexpr auto kLongestBetweenOutages = 1500ms;

// The objects that are open and not in any thread's hands.
class Pool {
 public:
  explicit Pool(std::uint64_t lifetimes) : lives_(new Life[lifetimes]), total_(lifetimes) {}

  // The next life to begin, or null when all have begun.
  Life* Begin() {
    const std::lock_guard lock(lock_);
    return begun_ < total_ ? &lives_[begun_++] : nullptr;
  }
  void Put(Life* life) {
    const std::lock_guard lock(lock_);
    open_.push_back(life);
  }
  // One at random, which is the caller's until it puts it back.
  Life* Take(std::mt19937_64& random) {
    const std::lock_guard lock(lock_);
    if (open_.empty()) return nullptr;
    const std::size_t index = random() % open_.size();
    Life* life = open_[index];
    open_[index] = open_.back();
    open_.pop_back();
    return life;
  }
  std::size_t Open() const {
    const std::lock_guard lock(lock_);
    return open_.size();
  }
  void End() { ended_++; }
  std::uint64_t Ended() const { return ended_; }
  bool AllBegun() const {
    const std::lock_guard lock(lock_);
    return begun_ == total_;
  }

 private:
  mutable std::mutex lock_;
  std::unique_ptr<Life[]> lives_;  // never freed before the end, see Life
  const std::uint64_t total_;
  std::uint64_t begun_ = 0;
  std::vector<Life*> open_;
  std::atomic<std::uint64_t> ended_ = 0;
};

// Ends the process when one export takes too long; a hang would otherwise only time the test out.
class Watchdog {
 public:
  struct Call {
    std::atomic<Clock::rep> since{0};  // 0 while outside an export
    std::atomic<const char*> what{nullptr};
  };

  explicit Watchdog(unsigned threads) : calls_(threads) {
    thread_ = std::jthread([this](std::stop_token stop) { Watch(stop); });
  }

  template <class Function>
  auto Time(unsigned thread, const char* what, Function function) {
    Call& call = calls_[thread];
    call.what = what;
    call.since = Clock::now().time_since_epoch().count();
    const auto begin = Clock::now();
    auto result = function();
    const Clock::rep took = (Clock::now() - begin).count();
    call.since = 0;
    for (Clock::rep was = slowest_; took > was && !slowest_.compare_exchange_weak(was, took);) {
    }
    return result;
  }

  // The longest that one export took.
  Clock::duration Slowest() const { return Clock::duration(slowest_.load()); }

 private:
  void Watch(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      std::this_thread::sleep_for(100ms);
      for (const Call& call : calls_) {
        const Clock::rep since = call.since;
        if (since == 0 || Clock::now() - Clock::time_point(Clock::duration(since)) < kHang)
          continue;
        std::fprintf(stderr, "soak: %s has not returned for %lld s\n", call.what.load(),
                     static_cast<long long>(kHang.count()));
        std::abort();
      }
    }
  }

  std::vector<Call> calls_;
  std::atomic<Clock::rep> slowest_ = 0;
  std::jthread thread_;
};

class Host {
 public:
  Host(const Settings& settings, const std::string& folder)
      : settings_(settings),
        folder_(folder),
        pool_(settings.lifetimes),
        watchdog_(settings.threads) {}

  Clock::duration Slowest() const { return watchdog_.Slowest(); }

  void Work(unsigned thread) {
    std::mt19937_64 random(settings_.seed * 1000 + thread);
    while (pool_.Ended() < settings_.lifetimes) {
      const bool mayOpen = pool_.Open() < settings_.mostOpen && !pool_.AllBegun();
      if (mayOpen && random() % 2 == 0) {
        Begin(thread, random);
      } else if (Life* life = pool_.Take(random)) {
        Act(thread, *life, random);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    }
  }

 private:
  void Begin(unsigned thread, std::mt19937_64& random) {
    Life* life = pool_.Begin();
    if (!life) return;
    const auto families = Families();
    life->family = &families[random() % families.size()];
    life->path = folder_ + "download-" + std::to_string(reinterpret_cast<std::uintptr_t>(life));
    if (!watchdog_.Time(thread, "Open", [&] { return life->family->open(*life); })) {
      TheTally().refusals++;
      TheTally().Count(life->family->name, "open refused");
    }
    Start(thread, *life);
    pool_.Put(life);
  }

  void Start(unsigned thread, Life& life) {
    life.Forget();
    life.quiet = false;
    life.started = watchdog_.Time(thread, "Start", [&] { return life.family->start(life); });
    if (!life.started) {
      TheTally().refusals++;
      TheTally().Count(life.family->name, "start refused");
    }
  }

  // Stops, starts again or closes; a family without a Stop is only closed.
  void Act(unsigned thread, Life& life, std::mt19937_64& random) {
    const unsigned choice = random() % 4;
    if (choice == 0 && life.family->stop && life.started) {
      watchdog_.Time(thread, "Stop", [&] { return life.family->stop(life); });
      life.quiet = true;
      life.started = false;
      return pool_.Put(&life);
    }
    if (choice == 1 && life.family->stop && !life.started) {
      Start(thread, life);
      return pool_.Put(&life);
    }
    if (choice == 2) return pool_.Put(&life);
    watchdog_.Time(thread, "Close", [&] {
      life.family->close(life);
      return 0;
    });
    life.closed = true;
    std::filesystem::remove(life.path);
    life.Forget();
    pool_.End();
  }

  const Settings settings_;
  const std::string folder_;
  Pool pool_;
  Watchdog watchdog_;
};

// Restarts the servers one at a time, and now and then logs in again.
void Disturb(sim::Platform& platform, std::uint64_t seed, const std::stop_token& stop) {
  std::mt19937_64 random(seed);
  const auto servers = Servers(platform);
  const auto pause = [&](auto longest) {
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % longest.count()));
  };
  while (!stop.stop_requested()) {
    pause(kLongestBetweenOutages);
    sim::Server& server = *servers[random() % servers.size()];
    server.Stop();
    pause(kLongestOutage);
    while (!server.Restart()) std::this_thread::sleep_for(10ms);
    if (random() % 8 == 0) {
      KELPRA_LoginDirSvr(platform.directory.address().c_str(), platform.directory.port(), "soak",
                         "soak", "soak", 0);
    }
    if (random() % 8 == 0) {
      KELPRA_CheckLogin("soak", "soak", platform.directory.address().c_str(),
                        platform.directory.port());
    }
  }
}

}  // namespace

std::chrono::milliseconds RunHost(const Settings& settings, sim::Platform& platform,
                                  const std::string& folder) {
  Host host(settings, folder);
  {
    std::jthread disturber([&](std::stop_token stop) { Disturb(platform, settings.seed, stop); });
    std::vector<std::jthread> workers;
    for (unsigned thread = 0; thread < settings.threads; ++thread) {
      workers.emplace_back([&, thread] { host.Work(thread); });
    }
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(host.Slowest());
}

}  // namespace soak
