#include "tests/harness/manual_clock.h"
#include "tests/media/stored/download_fixture.h"
#include "tests/media/stored/playback_fixture.h"

namespace test {
namespace {

using namespace sim;
using TimedPlayback = PlaybackTest;
using TimedSnapshot = MediaTest;
using TimedDownload = DownloadTest;

constexpr std::uint32_t kRetryMs = 5000;

TEST_F(TimedPlayback, ResumesAtTheReceivedPositionUnlessASeekIsPending) {
  Start(120000, nullptr);
  Link link = AwaitStream(120000);
  link->Send(Join({kInfo, Frames(120000, 125000)}));
  link->Close();
  ASSERT_TRUE(AwaitCode(-4));
  Elapse(kRetryMs);
  link = AwaitStream(125000);
  EXPECT_EQ(U32At(platform.directory.AwaitRequest(kDataLookup, 1).packet.body, 56), 125000u);

  // What came before the loss is still there to seek in.
  STRAVO_PBSetPlayTime(playback, 121000);
  EXPECT_EQ(DownTime(), 125000u);

  link->Close();
  ASSERT_TRUE(AwaitCode(-4, 2));
  STRAVO_PBSetPlayTime(playback, 7000);
  Elapse(kRetryMs);
  AwaitStream(7000)->Send(Join({Frames(7000, 8000), kEnd}));
  EXPECT_EQ(messages.Await(7), (Codes{-5, -4, -5, -4, -5, -12, -16}));
}

TEST_F(TimedPlayback, StartsOverWithAnEmptyCacheAfterAStatus) {
  Start(1000, nullptr);
  const Link old = AwaitStream(1000);
  old->Send(
      Join({kInfo, Frames(1000, 3000), FrameBytes(kStatusFrame, U32(26)), Frames(3040, 4000)}));
  ASSERT_TRUE(old->AwaitOver());
  Elapse(kRetryMs);
  AwaitStream(1000)->Send(Frames(2000, 2400));
  ASSERT_TRUE(AwaitDownTime(2400));
  EXPECT_EQ(platform.directory.Requests(kDataLookup).size(), 2u);
  EXPECT_EQ(messages.All(), (Codes{-5, -11, -5}));

  STRAVO_PBSetPlayTime(playback, 1500);
  AwaitStream(1500);
}

TEST_F(TimedPlayback, SendsAKeepAliveOnlyInAnswerToOneAndAfterFiveSeconds) {
  Start(0, nullptr);
  const Link link = AwaitStream(0);
  link->Send(FrameBytes(kKeepAliveFrame));
  Elapse(5000);
  EXPECT_EQ(link->frames().Count(), 0u);
  link->Send(FrameBytes(kKeepAliveFrame));
  EXPECT_EQ(link->frames().Await(1), std::vector{Frame{kKeepAliveFrame}});
}

TEST_F(TimedSnapshot, KeepsAliveAndDoesNotStartOver) {
  platform.data.AnswerRequest(kSnapshotStream, 0);
  ClientHandle snapshot = 0;
  STRAVO_SNOpenSnapshot(&snapshot, "BUS12", 0);
  STRAVO_SNSetSnapMsgCB(snapshot, &messages, CodeMessages::Record);
  STRAVO_SNStartSnapshot(snapshot);
  const auto link = platform.data.AwaitRequest(kSnapshotStream).connection;
  messages.Await(1);
  Elapse(5000);
  EXPECT_EQ(link->frames().Await(1), std::vector{Frame{kKeepAliveFrame}});

  link->Close();
  EXPECT_EQ(messages.Await(2), (Codes{-5, -4}));
  Elapse(3 * kRetryMs, kRetryMs);
  EXPECT_EQ(platform.directory.Requests(kDataLookup).size(), 1u);
  STRAVO_SNCloseSnapshot(snapshot);
}

TEST_F(TimedDownload, GivesTheRateOfTheLastSecond) {
  platform.data.AnswerRequest(kDownloadStream, 0, {}, Block(0, Noise(9 * 1024)));
  Start();
  progress.Await(1);
  Elapse(1000);
  std::uint32_t rate = 0;
  EXPECT_EQ(STRAVO_DFGetFlowRate(download, &rate), 0);
  EXPECT_EQ(rate, 9u);
}

}  // namespace
}  // namespace test
