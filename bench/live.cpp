#include <sys/socket.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <map>
#include <thread>

#include "bench/benchmarks.h"
#include "bench/measure.h"
#include "sim/journal.h"
#include "sim/services/live_video.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t kPictureTime = sim::LiveVideo::kPictureMicroseconds;

// A live stream that is not decoded. It counts the frames, and those that its stamps skip.
class Stream {
 public:
  explicit Stream(std::uint64_t framesWanted = 1) : framesWanted_(framesWanted) {
    STRAVO_OpenRealPlay(kDevice, 0, 0, 0, 0, &handle_);
    STRAVO_SetRealDataCallBack(handle_, this, OnFrame);
  }
  ~Stream() { STRAVO_CloseRealPlay(handle_); }

  void Start() { STRAVO_StartRealPlay(handle_, nullptr); }
  void AwaitFrames() const { Require(!arrived_.Await(1).empty(), "receiving live video"); }

  std::uint64_t frames() const { return frames_; }
  std::uint64_t lost() const { return lost_; }

 private:
  static void OnFrame(const std::uint8_t*, std::uint32_t, std::uint32_t, std::uint32_t stamp,
                      std::uint32_t, void* user) {
    auto& self = *static_cast<Stream*>(user);
    self.lost_ = stamp / kPictureTime - ++self.frames_;
    if (self.frames_ == self.framesWanted_) self.arrived_.Add(true);
  }

  const std::uint64_t framesWanted_;
  ClientHandle handle_ = 0;
  std::atomic<std::uint64_t> frames_ = 0;
  std::atomic<std::uint64_t> lost_ = 0;
  sim::Journal<bool> arrived_;
};

Cost MeasureFFmpeg(const Ports& platform, std::uint64_t frames) {
  const std::string url = "rtsp://" + std::string(kHost) + ":" + std::to_string(platform.media);
  // It is told not to spend time on probing the stream.
  return MeasureProgram({"ffmpeg", "-nostdin", "-loglevel", "fatal", "-probesize", "32",
                         "-rtsp_transport", "tcp", "-i", url + "/live", "-frames:v",
                         std::to_string(frames), "-c", "copy", "-f", "null", "-"});
}

// What FFmpeg takes to load; it is left out of its figures.
Cost FFmpegStartUp() { return MeasureProgram({"ffmpeg", "-version"}); }

void ReadBare(const Ports& platform, std::uint64_t bytes) {
  const BareSocket socket(SOCK_STREAM, platform.media);
  socket.Send(sim::Text("PLAY rtsp://live RTSP/1.0\r\nCSeq: 1\r\n\r\n"));
  sim::Bytes buffer(64 * 1024);
  for (std::uint64_t received = 0; received < bytes;) received += socket.Receive(buffer);
}

}  // namespace

void StreamIntake(const Platforms& platforms) {
  constexpr int kRuns = 5;
  constexpr std::uint64_t kPasses = 500;
  constexpr std::uint64_t kFrames = kPasses * kLiveClipPictures;
  const std::uint64_t bytes = kPasses * std::filesystem::file_size(kLiveClip);
  const double msPerGigabyte = 1e12 / bytes;

  LogIn(platforms.fast);
  std::vector<double> ours, ffmpeg, bare;
  for (int run = 0; run < kRuns; ++run) {
    ours.push_back(Measure([] {
                     Stream stream(kFrames);
                     stream.Start();
                     stream.AwaitFrames();
                   }).cpu);
    ffmpeg.push_back(MeasureFFmpeg(platforms.fast, kFrames).cpu - FFmpegStartUp().cpu);
    bare.push_back(Measure([&] { ReadBare(platforms.fast, bytes); }).cpu);
  }
  const double measured = Median(ours) * msPerGigabyte;
  PrintRatio("CPU to take in an unpaced stream, against FFmpeg", measured,
             Median(ffmpeg) * msPerGigabyte, "ms/GB", {Target::kAtMost, 0.1});
  PrintRatio("the same, against a bare read loop", measured, Median(bare) * msPerGigabyte, "ms/GB",
             {Target::kAtMost, 4});
}

void ManyStreams(const Platforms& platforms) {
  constexpr auto kWatched = 10s;
  constexpr std::uint64_t kFramesDue = kWatched / std::chrono::microseconds(kPictureTime);
  constexpr std::uint64_t kFramesOnTheWay = 25;

  LogIn(platforms.paced);
  const double residentBefore = ResidentBytes();
  std::map<int, double> percentPerStream;
  for (const int count : {16, 128, 1000}) {
    std::deque<Stream> streams(count);
    for (Stream& stream : streams) stream.Start();
    for (const Stream& stream : streams) stream.AwaitFrames();
    const Cost cost = Measure([&] { std::this_thread::sleep_for(kWatched); });
    percentPerStream[count] = 100 * cost.cpu / cost.wall / count;

    // A stream that has fallen more than a second behind counts as losing, too.
    std::uint64_t lost = 0;
    for (const Stream& stream : streams) {
      lost += stream.lost() + kFramesDue - std::min(kFramesDue, stream.frames() + kFramesOnTheWay);
    }
    const std::string name = std::to_string(count) + " streams of 2 Mbit/s: ";
    PrintFigure(name + "frames lost", lost, "", {Target::kAtMost, 0});
    PrintFigure(name + "resident per stream", (ResidentBytes() - residentBefore) / count / 1e6,
                "MB", {Target::kAtMost, 1});
  }
  PrintRatio("CPU per stream at 1000, against 128", percentPerStream[1000], percentPerStream[128],
             "% of a core", {Target::kAtMost, 1.5});
}

void FirstFrame(const Platforms& platforms) {
  constexpr int kRuns = 21;
  LogIn(platforms.standard);
  std::vector<double> ours, ffmpeg;
  for (int run = 0; run < kRuns; ++run) {
    Stream stream;
    ours.push_back(Measure([&] {
                     stream.Start();
                     stream.AwaitFrames();
                   }).wall);
    ffmpeg.push_back(MeasureFFmpeg(platforms.standard, 1).wall - FFmpegStartUp().wall);
  }
  PrintFigure("Start to first frame, median", 1000 * Median(ours), "ms", {Target::kAtMost, 50});
  PrintRatio("the same, against FFmpeg", 1000 * Median(ours), 1000 * Median(ffmpeg), "ms",
             {Target::kAtMost, 1});
}

}  // namespace bench
