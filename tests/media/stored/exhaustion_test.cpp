// What a download and a playback do when the process has no descriptor to spare, and a download
// into what is not a file on disk. Linux only.
#include <sys/stat.h>

#include <filesystem>
#include <future>

#include "tests/harness/exhaustion.h"
#include "tests/media/stored/download_fixture.h"
#include "tests/media/stored/playback_fixture.h"

namespace test {
namespace {

using namespace sim;

using DownloadExhaustion = DownloadTest;
using PlaybackExhaustion = PlaybackTest;

// The bytes from `begin` to `end` of the file, in blocks of 8000 bytes.
Bytes Blocks(const Bytes& content, std::size_t begin, std::size_t end) {
  Bytes blocks;
  for (std::size_t at = begin; at < end; at += 8000) {
    Append(blocks,
           DataFrameBytes(at, 2, Slice(content, at, std::min<std::size_t>(8000, end - at))));
  }
  return blocks;
}

TEST_F(DownloadExhaustion, RefusesToStartAndLaterGoesOnFromWhatTheFileHeld) {
  const auto content = std::make_shared<const Bytes>(Noise(100'000));
  ServeRecordings(platform, {{{"BUS12", "/rec/1.264", {}, 0, 60, content}}});
  WriteFile(path, Slice(*content, 0, 30'000));
  // The sanitizers need descriptors to check a call on the fixture, so none is made meanwhile.
  const ClientHandle handle = download;
  const SrchFileRecord record = file;
  const std::string local = path;
  int started = 0;
  {
    const NoDescriptors none;
    started = STRAVO_DFStartDownFile(handle, &record, local.c_str());
  }
  EXPECT_EQ(started, 1);
  EXPECT_EQ(ReadFile(path), Slice(*content, 0, 30'000));
  EXPECT_TRUE(progress.All().empty());

  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(AwaitOutcome().back(), std::pair(3u, 0u));
  EXPECT_TRUE(ReadFile(path) == *content);
}

// A running transfer needs no descriptor beyond those it holds, so it ends as it would have.
TEST_F(DownloadExhaustion, FinishesATransferThatRunsOutOfDescriptorsOnTheWay) {
  const auto content = std::make_shared<const Bytes>(Noise(100'000));
  std::promise<void> exhausted;
  platform.data.OnRequest(kDownloadStream, [&](const Packet& request, Connection& connection) {
    connection.Send(Join({Answer(request), Blocks(*content, 0, 32'000)}));
    exhausted.get_future().wait();
    connection.Send(Join({Blocks(*content, 32'000, content->size()), FrameBytes(kEndFrame)}));
  });
  ASSERT_EQ(Start(), 0);
  progress.AwaitUntil(
      [](const Messages& all) { return !all.empty() && all.back().second >= 32'000; });
  Messages outcome;
  {
    const NoDescriptors none;
    exhausted.set_value();
    outcome = AwaitOutcome();
  }
  ASSERT_FALSE(outcome.empty());
  EXPECT_EQ(outcome.back(), std::pair(3u, 0u));
  EXPECT_TRUE(ReadFile(path) == *content);
}

// What is not a file on disk is neither written as one nor deleted at the stop for being empty.
TEST_F(DownloadExhaustion, IntoAPipeFailsWithTheWriteErrorAndLeavesThePipe) {
  ServeRecordings(platform,
                  {{{"BUS12", "/rec/1.264", {}, 0, 60, std::make_shared<Bytes>(Noise(5000))}}});
  path = folder.Path("pipe");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(AwaitOutcome(), (Messages{{1, 102}}));
  STRAVO_DFStopDownFile(download);
  EXPECT_TRUE(std::filesystem::is_fifo(path));
}

TEST_F(PlaybackExhaustion, RefusesToStartWithoutACacheAndStartsLater) {
  const ClientHandle handle = playback;
  const SrchFileRecord record = file;
  int started = 0;
  {
    const NoDescriptors none;
    started = STRAVO_PBStartPlayback(handle, &record, 0, 0, 0, 0, nullptr);
  }
  EXPECT_EQ(started, 1);
  EXPECT_EQ(Start(0, nullptr), 0);
}

}  // namespace
}  // namespace test
