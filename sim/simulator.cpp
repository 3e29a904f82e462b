// simulator [--port PORT] [--vehicles COUNT] [-- PROGRAM [ARGUMENT...]]
//
// A platform on loopback, for the examples and the demo. Its directory server takes every login
// and every command. It lists COUNT vehicles (3 if not given), "BUS01" and on; each of them films
// the road clip live and has recorded it today.
//
// Once it listens it prints a line with its port. Given a program, it runs it with each argument
// "@PORT@" replaced by the port, and ends when the program ends, with its exit status. Otherwise it
// runs until it gets SIGINT or SIGTERM, which it hands on to the program too, or until its parent
// ends.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sim/panel_device/panel_device.h"
#include "sim/platform.h"
#include "sim/program/process.h"
#include "sim/services/commands.h"
#include "sim/services/downloads.h"
#include "sim/services/h264.h"
#include "sim/services/live_video.h"
#include "sim/services/login.h"
#include "sim/services/recordings.h"

namespace {

using namespace sim;

constexpr char kSession[] = "DEMO";
constexpr char kClip[] = "clips/road.h264";
constexpr int kDefaultVehicles = 3;
constexpr int kMaxVehicles = 99;
constexpr std::size_t kDeviceRecordSize = 104;
constexpr std::uint32_t kRecordingSeconds = 4;  // the clip's length

constexpr std::string_view kPortPlaceholder = "@PORT@";

struct Options {
  std::uint16_t port = 0;
  int vehicles = kDefaultVehicles;
  std::vector<std::string> program;
};

int Number(std::string_view text, int low, int high) {
  std::size_t used = 0;
  const int value = std::stoi(std::string(text), &used);
  if (used != text.size() || value < low || value > high) throw std::invalid_argument("range");
  return value;
}

Options Parse(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc && std::string_view(argv[i]) != "--"; i += 2) {
    const std::string_view name = argv[i];
    if (i + 1 == argc) throw std::invalid_argument("option");
    if (name == "--port") {
      options.port = static_cast<std::uint16_t>(Number(argv[i + 1], 1, 65535));
    } else if (name == "--vehicles") {
      options.vehicles = Number(argv[i + 1], 1, kMaxVehicles);
    } else {
      throw std::invalid_argument("option");
    }
  }
  options.program.assign(argv + std::min(i + 1, argc), argv + argc);
  if (i < argc && options.program.empty()) throw std::invalid_argument("program");
  return options;
}

Bytes ReadClip() {
  const auto bin = ExeDir();
  std::ifstream file(bin / kClip, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + (bin / kClip).string());
  return {std::istreambuf_iterator<char>(file), {}};
}

std::string VehicleId(int number) {
  return (number < 10 ? "BUS0" : "BUS") + std::to_string(number);
}

Day Today() {
  const std::time_t now = std::time(nullptr);
  const std::tm local = *std::localtime(&now);
  return {static_cast<std::uint32_t>(local.tm_year + 1900),
          static_cast<std::uint32_t>(local.tm_mon + 1), static_cast<std::uint32_t>(local.tm_mday)};
}

// The configuration panel's packets travel in transparent configuration commands: the request
// carries the op and a whole MdvrCfgBlock, the answer the block of the device's reply.
constexpr Route kTransparentConfig{2, 46};
constexpr std::size_t kDeviceIdSize = 32;
constexpr std::size_t kBlockSize = 4 + 1024;

// One device for all vehicles, with a name and equipment; the pages show defaults for the rest.
void ServePanelDevice(Platform& platform) {
  auto device = std::make_shared<PanelDevice>();
  Bytes info = Join({Text("Bus front camera", 56), Text("SN20261229000001", 16), Text("HW 2.1", 32),
                     Text("V3.4.17 build 2026-11-02", 41), U8(4), Zeros(3), U8(4), Zeros(81)});
  device->Store(0x2000, info);
  auto lock = std::make_shared<std::mutex>();
  Server& directory = platform.directory;
  directory.OnDatagram(
      kTransparentConfig, [&directory, device, lock](const Packet& request, const Peer& peer) {
        const Bytes block = Slice(request.body, kDeviceIdSize + 4, kBlockSize);
        const std::uint32_t length = std::min<std::uint32_t>(U32At(block, 0), kBlockSize - 4);
        Bytes reply;
        bool answered = false;
        {
          const std::lock_guard guard(*lock);
          answered = device->Exchange(static_cast<int>(U32At(request.body, kDeviceIdSize)),
                                      block.data() + 4, length, reply);
        }
        Bytes body = Join({U32(static_cast<std::uint32_t>(reply.size())), reply});
        body.resize(kBlockSize);
        directory.SendTo(peer, Answer(request, answered ? 0 : 1, body));
      });
}

// The platform's device records are its own business; these begin with the id and a name.
void Serve(Platform& platform, int vehicles, const Bytes& clip) {
  platform.StopRecording();  // it runs for as long as it is wanted
  ServeLogin(platform, kSession);
  ServeCommands(platform);
  ServeLiveVideo(platform, {.h264 = clip});

  Downloads list;
  Archive archive{.clip = SplitPictures(clip)};
  const auto content = std::make_shared<const Bytes>(clip);
  for (int number = 1; number <= vehicles; ++number) {
    const std::string id = VehicleId(number);
    list.deviceRecords.push_back(
        Join({Text(id, 32), Text("Bus " + std::to_string(number), 32), Zeros(40)}));
    archive.recordings.push_back({.deviceId = id,
                                  .name = "/record/" + id + "/road.h264",
                                  .day = Today(),
                                  .endSecond = kRecordingSeconds,
                                  .content = content});
  }
  static_assert(32 + 32 + 40 == kDeviceRecordSize);
  ServeDownloads(platform, list);
  ServeRecordings(platform, std::move(archive));
  ServePanelDevice(platform);
}

}  // namespace

int main(int argc, char** argv) try {
  Options options;
  try {
    options = Parse(argc, argv);
  } catch (const std::logic_error&) {
    std::fprintf(stderr,
                 "usage: simulator [--port PORT] [--vehicles 1..%d] [-- PROGRAM [ARGUMENT...]]\n",
                 kMaxVehicles);
    return 2;
  }
  TakeStopSignals();
  const Bytes clip = ReadClip();
  Platform platform(options.port);
  Serve(platform, options.vehicles, clip);
  const std::uint16_t port = platform.directory.port();
  std::printf("%-14s ok: 127.0.0.1 port %u, vehicles BUS01 to %s\n", "simulator",
              static_cast<unsigned>(port), VehicleId(options.vehicles).c_str());
  std::fflush(stdout);
  if (options.program.empty()) {
    AwaitStop();
    return 0;
  }
  for (std::string& argument : options.program) {
    for (std::size_t at; (at = argument.find(kPortPlaceholder)) != std::string::npos;) {
      argument.replace(at, kPortPlaceholder.size(), std::to_string(port));
    }
  }
  return RunProgram(options.program);
} catch (const std::exception& error) {
  std::fprintf(stderr, "simulator: %s\n", error.what());
  return 1;
}
