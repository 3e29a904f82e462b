// What a download and a playback do with a disk that is full or cannot be used. Linux only.
#include <cstdlib>
#include <filesystem>

#include "media/playback/play_cache.h"
#include "tests/harness/exhaustion.h"
#include "tests/media/stored/download_fixture.h"
#include "tests/media/stored/playback_fixture.h"

namespace test {
namespace {

using namespace sim;
namespace fs = std::filesystem;

// The temporary folder while it lives. It is made before the threads that could read the setting.
struct OwnTempFolder {
  OwnTempFolder() { setenv("TMPDIR", temp.Path().c_str(), 1); }
  ~OwnTempFolder() { setenv("TMPDIR", before.c_str(), 1); }

  // Members are initialised before the constructor's body runs, so this holds the folder from
  // before the change.
  const std::string before = fs::temp_directory_path();
  const TempDir temp;
};

using DownloadDisk = DownloadTest;
// The order of the bases matters: the variable is set before PlaybackTest is built and restored
// only after it is destroyed.
struct PlaybackDisk : OwnTempFolder, PlaybackTest {};

TEST_F(DownloadDisk, FailsWhenItIsFullAndGoesOnLaterWithoutALoss) {
  const auto content = std::make_shared<const Bytes>(Noise(1'200'000));
  // The second time the end of data comes in the same receive as the block that does not fit.
  for (const std::size_t room : {1'000'001, 1'199'999}) {
    ServeRecordings(platform, {{{"BUS12", "/rec/1.264", {}, 0, 60, content}}});
    progress.Clear();
    {
      // The limit holds for this block only, and the download is stopped before it is lifted.
      const FullDisk full(room);
      Start();
      AwaitOutcome();
      STRAVO_DFStopDownFile(download);
    }
    Messages all = progress.All();
    EXPECT_EQ(all.back(), std::pair(1u, 102u));
    all.pop_back();
    for (const auto& [code, position] : all) EXPECT_TRUE(code == 4 && position <= room) << position;
    // The file is filled to the last byte that fits, so the next start can go on from there.
    EXPECT_TRUE(ReadFile(path) == Slice(*content, 0, room));
  }

  progress.Clear();
  Start();
  // 1'199'999 of the 1'200'000 bytes are already there. One byte is left to fetch, hence a single
  // progress message before the end.
  EXPECT_EQ(AwaitOutcome(), (Messages{{4, content->size()}, {3, 0}}));
  EXPECT_TRUE(ReadFile(path) == *content);
}

TEST_F(DownloadDisk, StopsTheServerWhenABlockOutOfOrderDoesNotFit) {
  // The second block starts beyond the limit of 1'000'000. The download fails there, and the third
  // block, which would fit, is no longer written.
  Serve(Join({Block(0, Noise(10)), Block(2'000'000, Noise(10)), Block(10, Noise(10))}));
  {
    const FullDisk full(1'000'000);
    Start();
    // Waits for the end of the connection and not just for the outcome, so that the stop frame has
    // been noted when it is checked.
    platform.data.AwaitRequest(kDownloadStream).connection->AwaitOver();
  }
  EXPECT_EQ(progress.All(), (Messages{{4, 10}, {1, 102}}));
  EXPECT_EQ(ReadFile(path), Noise(10));
  EXPECT_EQ(platform.data.AwaitRequest(kDownloadStream).connection->frames().All(),
            std::vector{Frame{kStopFrame}});
}

TEST(CacheDisk, LeavesOutOnlyTheFrameThatDidNotFit) {
  const Bytes frames[] = {Noise(600, 1), Noise(600, 2), Noise(600, 3)};
  media::CPlayCache cache;
  ASSERT_TRUE(cache.OpenCache());
  bool written[2];
  {
    const FullDisk full(1000);
    // The first 600 bytes fit into 1000, but the second frame would need at least 1200.
    for (const int at : {0, 1}) written[at] = cache.WriteFrame({1, 1, frames[at]});
  }
  EXPECT_TRUE(written[0]);
  EXPECT_FALSE(written[1]);
  EXPECT_TRUE(cache.WriteFrame({1, 1, frames[2]}));

  // Frame 2, written once there was room again, follows directly on frame 0, so the failed write
  // left nothing behind that a reader would meet.
  for (const int at : {0, 2}) {
    EXPECT_TRUE(std::ranges::equal(cache.ReadFrame().value().bytes, frames[at]));
  }
  EXPECT_FALSE(cache.ReadFrame());
}

TEST_F(PlaybackDisk, HoldsAPrivateFileFromStartToStopAndDoesNotStartWithoutOne) {
  ASSERT_EQ(Start(0, nullptr), 0);
  AwaitStream(0)->Send(Join({kInfo, Frames(0, 400)}));
  ASSERT_TRUE(AwaitDownTime(400));
  const fs::directory_entry cache = *fs::directory_iterator(temp.Path());
  EXPECT_TRUE(cache.path().filename().string().starts_with("qvsplay"));
  EXPECT_EQ(cache.status().permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::file_size(cache), 11u * 4);
  STRAVO_PBSetPlayTime(playback, 5000);
  // Jumping to another time empties the cache but keeps the file.
  EXPECT_EQ(fs::file_size(cache), 0u);

  STRAVO_PBStopPlayback(playback);
  // remove deletes a folder only if it is empty, so this also proves that Stop took the cache file
  // away. With the folder gone, the next start has nowhere to put one and is refused.
  EXPECT_TRUE(fs::remove(temp.Path()));
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(STRAVO_PBStopPlayback(playback), 1);
}

}  // namespace
}  // namespace test
