// Playback from the simulated archive, through the real plug-in.
#include "tests/harness/files.h"
#include "tests/harness/pictures.h"
#include "tests/media/stored/playback_fixture.h"

namespace test {
namespace {

using namespace sim;

constexpr std::uint32_t kPictureMs = 40;

class PlaybackPlayer : public PlaybackTest {
 protected:
  void Serve(std::uint32_t seconds) {
    ServeRecordings(platform, {{{"BUS12", "/rec/1.264", {}, 0, seconds}}, SplitPictures(clip)});
  }

  bool AwaitPlayTime(std::uint32_t from, std::uint32_t last) const {
    return Eventually([&] {
      const std::uint32_t position = PlayTime();
      return position >= from && position <= last;
    });
  }

  // Pauses, and checks that the picture on show is the one of the played position.
  std::uint32_t PauseAndCheckPicture() {
    STRAVO_PBPause(playback, 1);
    const std::string path = folder.Path("shown.bmp");
    std::uint32_t position = 0;
    // A picture that was being decoded may still appear.
    EXPECT_TRUE(Eventually([&] {
      position = PlayTime();
      return STRAVO_PBCaptureBMP(playback, path.c_str()) == 0 &&
             FindPicture(pictures, ReadPicture(path).value()) ==
                 position / kPictureMs % pictures.size();
    }));
    return position;
  }

  const Bytes clip = ReadClip("road.h264");
  const std::vector<Picture> pictures = DecodePictures(clip);
  const TempDir folder;
};

TEST_F(PlaybackPlayer, PausesSeeksBothWaysAndPlaysToTheEnd) {
  Serve(300);
  ASSERT_EQ(Start(200000), 0);
  // Playing keeps its own pace however slowly the frames come, so the positions are checked before
  // the end of the data or while paused. Until a picture is shown the position is the target.
  ASSERT_TRUE(AwaitPlayTime(200040, 230000));
  PauseAndCheckPicture();
  ASSERT_TRUE(AwaitCode(-12));
  EXPECT_EQ(DownTime(), 299960u);

  STRAVO_PBSetPlayTime(playback, 241500);
  STRAVO_PBPause(playback, 0);
  ASSERT_TRUE(AwaitPlayTime(241000, 270000));
  PauseAndCheckPicture();
  EXPECT_EQ(platform.data.connections().Count(), 1u);

  // Back before the cache, which begins at 200 s; near it, so that a slow machine gets the rest
  // of the file within the patience of one wait.
  STRAVO_PBSetPlayTime(playback, 182500);
  ASSERT_TRUE(AwaitCode(-12, 2));
  STRAVO_PBPause(playback, 0);
  ASSERT_TRUE(AwaitPlayTime(182540, 210000));
  PauseAndCheckPicture();

  STRAVO_PBSetPlayTime(playback, 299900);
  STRAVO_PBPause(playback, 0);
  EXPECT_EQ(messages.Await(5), (Codes{-5, -12, -5, -12, -16}));
  EXPECT_EQ(PauseAndCheckPicture(), 299960u);
}

TEST_F(PlaybackPlayer, ShowsAndReceivesOnlyKeyFramesWhenAsked) {
  Serve(60);
  ASSERT_EQ(Start(30000), 0);
  ASSERT_TRUE(AwaitCode(-12));
  STRAVO_PBSetPlayIFrame(playback, 1);
  STRAVO_PBSetPlayTime(playback, 59000);
  ASSERT_TRUE(AwaitCode(-16));
  EXPECT_EQ(PauseAndCheckPicture(), 59000u);
  EXPECT_EQ(DownTime(), 59960u);

  STRAVO_PBStopPlayback(playback);
  STRAVO_PBPause(playback, 0);
  ASSERT_EQ(STRAVO_PBStartPlayback(playback, &file, 0, 58000, 0, 1, kWindow), 0);
  ASSERT_TRUE(AwaitCode(-16, 2));
  EXPECT_EQ(DownTime(), 59000u);
}

// This one sits out the pause before a new attempt, so that every target shows a resume.
TEST_F(PlaybackPlayer, GoesOnAfterALostConnection) {
  ASSERT_EQ(Start(), 0);
  const Link link = AwaitStream(0);
  Serve(2);
  const auto coded = SplitPictures(clip);
  link->Send(kInfo);
  for (std::uint32_t number = 0; number <= 27; ++number) {
    link->Send(MediaFrameBytes(coded[number].IsKey() ? 0x63643000 : 0x63643100,
                               StampAt(number * kPictureMs), coded[number].ToAnnexB()));
  }
  link->Close();

  AwaitStream(27 * kPictureMs);
  EXPECT_EQ(messages.Await(5), (Codes{-5, -4, -5, -12, -16}));
  EXPECT_EQ(PauseAndCheckPicture(), 1960u);
}

}  // namespace
}  // namespace test
