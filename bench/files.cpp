#include <malloc.h>

#include <filesystem>
#include <thread>

#include "bench/benchmarks.h"
#include "bench/measure.h"
#include "sim/journal.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr char kLocalFile[] = "bench-download";

void DownloadTheRecording() {
  sim::Journal<std::uint32_t> outcome;
  const auto onMessage = [](std::uint32_t code, std::uint32_t, void* user) {
    if (code != RECV_MSG_PROGRESS) static_cast<decltype(outcome)*>(user)->Add(code);
  };
  const SrchFileRecord file = TheRecording();
  ClientHandle download = 0;
  STRAVO_DFOpenDownFile(&download, 0);
  STRAVO_DFSetDFileMsgCB(download, &outcome, onMessage);
  STRAVO_DFStartDownFile(download, &file, kLocalFile);
  outcome.Await(1);
  STRAVO_DFCloseDownFile(download);
}

// In MB/s.
double SpeedOfDownload(Cost cost) {
  Require(fs::file_size(kLocalFile) == kFileSize, "downloading");
  fs::remove(kLocalFile);
  return kFileSize / cost.wall / 1e6;
}

double HeapBytes() {
  const auto heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

}  // namespace

void Download(const Platforms& platforms) {
  constexpr int kRuns = 7;
  const std::string url =
      "http://" + std::string(kHost) + ":" + std::to_string(platforms.fast.data);
  LogIn(platforms.fast);
  fs::remove(kLocalFile);
  std::vector<double> ours, curl;
  for (int run = 0; run < kRuns; ++run) {
    ours.push_back(SpeedOfDownload(Measure(DownloadTheRecording)));
    Cost cost = MeasureProgram({"curl", "-s", "--noproxy", "*", "-o", kLocalFile, url});
    cost.wall -= MeasureProgram({"curl", "--version"}).wall;
    curl.push_back(SpeedOfDownload(cost));
  }
  PrintRatio("file download, against curl", Median(ours), Median(curl), "MB/s",
             {Target::kAtLeast, 0.7});
}

void PlaybackMemory(const Platforms& platforms) {
  constexpr std::uint32_t kPictureMs = 40;
  // An index entry has 24 bytes, and its container may have room for as many again.
  constexpr double kIndexBytesPerFrame = 48;

  LogIn(platforms.fast);
  const SrchFileRecord file = TheRecording();
  ClientHandle playback = 0;
  STRAVO_PBOpenPlayBack(&playback);
  STRAVO_PBStartPlayback(playback, &file, 0, 0, 0, 0, nullptr);
  const auto receiveUpTo = [&](std::uint32_t wanted) {
    const auto end = std::chrono::steady_clock::now() + sim::kPatience;
    std::uint32_t position = 0;
    while (STRAVO_PBGetDownTime(playback, &position) == CLIENT_OK && position < wanted) {
      Require(std::chrono::steady_clock::now() < end, "playing back");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return position;
  };

  const std::uint32_t first = receiveUpTo(10000);
  const double heapBefore = HeapBytes();
  const std::uint32_t last = receiveUpTo(kRecordingSeconds * 1000 - kPictureMs);
  const double growth = HeapBytes() - heapBefore;
  STRAVO_PBClosePlayback(playback);
  PrintFigure("memory taken by an hour of playback", growth / ((last - first) / kPictureMs),
              "bytes/frame", {Target::kAtMost, kIndexBytesPerFrame});
}

}  // namespace bench
