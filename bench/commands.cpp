#include <sys/socket.h>

#include <thread>

#include "bench/benchmarks.h"
#include "bench/measure.h"
#include "kelpra.h"
#include "sim/journal.h"
#include "sim/wire.h"

namespace bench {
namespace {

constexpr int kInFlight = 64;
constexpr int kCommands = 100000;

// Each answer sends the next command.
struct CommandChain {
  static void OnAnswer(MCMessage* message, void* user) {
    auto& self = *static_cast<CommandChain*>(user);
    self.failed |= message->result != 0;
    KELPRA_MCReleaseMsg(message);
    if (++self.answers + kInFlight <= kCommands) self.Send();
    if (self.answers == kCommands) self.done.Add(!self.failed);
  }

  void Send() { KELPRA_MCSendPtz(kDevice, 1, 2, 3, 4, this, OnAnswer); }

  int answers = 0;
  bool failed = false;
  sim::Journal<bool> done;
};

void SendCommands() {
  CommandChain chain;
  KELPRA_MCStartWork();
  for (int sent = 0; sent < kInFlight; ++sent) chain.Send();
  const bool answered = chain.done.Await(1) == std::vector{true};
  KELPRA_MCStopWork();
  Require(answered, "sending commands");
}

void ExchangeBare(const Ports& platform) {
  const BareSocket socket(SOCK_DGRAM, platform.directory);
  const sim::Bytes ptz = Encode(sim::Packet{2, 9, sim::Text(kDevice, 48), "BENCH"});
  sim::Bytes answer(1460);
  for (int sent = 0; sent < kInFlight; ++sent) socket.Send(ptz);
  for (int answers = 1; answers <= kCommands; ++answers) {
    socket.Receive(answer);
    if (answers + kInFlight <= kCommands) socket.Send(ptz);
  }
}

}  // namespace

void Commands(const Platforms& platforms) {
  constexpr int kRuns = 5;
  LogIn(platforms.fast);
  std::vector<double> ours, bare;
  for (int run = 0; run < kRuns; ++run) {
    ours.push_back(kCommands / Measure(SendCommands).wall);
    bare.push_back(kCommands / Measure([&] { ExchangeBare(platforms.fast); }).wall);
  }
  PrintRatio("commands, 64 in flight, against a bare UDP exchange", Median(ours), Median(bare),
             "a second", {Target::kAtLeast, 0.5});
}

void Idle(const Platforms& platforms) {
  LogIn(platforms.fast);
  KELPRA_MCStartWork();
  const Cost cost = Measure([] { std::this_thread::sleep_for(std::chrono::seconds(10)); });
  KELPRA_MCStopWork();
  PrintFigure("logged in, command channel started, nothing to do", 100 * cost.cpu / cost.wall,
              "% of a core", {Target::kAtMost, 1});
}

}  // namespace bench
