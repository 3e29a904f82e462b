// The real clip, from the server to the data callback and through the real plug-in.
#include <algorithm>

#include "tests/harness/files.h"
#include "tests/media/live/live_fixture.h"

namespace test {
namespace {

using namespace sim;

class LivePictures : public LiveTest {
 protected:
  static constexpr std::size_t kGroup = 25;  // pictures from one key frame to the next

  ~LivePictures() override { Close(); }

  static const std::vector<Picture>& Source() {
    static const auto pictures = DecodePictures(ReadClip("road.h264"));
    return pictures;
  }

  static std::size_t IndexOf(std::uint64_t frameStamp) {
    return frameStamp / LiveVideo::kPictureMicroseconds - 1;
  }

  // The frames must decode to exactly the source's pictures that their stamps name.
  static std::vector<std::size_t> CheckPictures(const std::vector<LiveFrame>& received) {
    Bytes stream;
    std::vector<std::size_t> indices;
    for (const LiveFrame& frame : received) {
      Append(stream, frame.bytes);
      indices.push_back(IndexOf(frame.stamp));
      EXPECT_EQ(frame.type, indices.back() % kGroup == 0 ? 0x63643000u : 0x63643100u);
    }
    EXPECT_TRUE(std::ranges::equal(
        DecodePictures(stream), indices, {}, {},
        [](std::size_t index) -> auto& { return Source().at(index); }));
    return indices;
  }

  static void CLIENT_CALL OnDecode(const TalvirPicture* picture, void* user) {
    static_cast<LivePictures*>(user)->decoded_.Add(ToPicture(*picture));
  }
  static void CLIENT_CALL OnDisplay(const TalvirDisplay* display, void* user) {
    static_cast<LivePictures*>(user)->shown_.Add(IndexOf(display->stamp));
  }

  Journal<Picture> decoded_;
  Journal<std::size_t> shown_;
};

TEST_F(LivePictures, FramesDecodeToTheSourceWhateverThePacketsAndAcrossASequenceWrap) {
  for (const std::size_t packetSize : {20, 1400, 65000}) {
    SCOPED_TRACE(packetSize);
    Serve({.h264 = ReadClip("road.h264"),
           .paced = false,
           .passes = 1,
           .packetSize = packetSize,
           .firstSequence = 65533});
    frames.Clear();
    Play();
    ASSERT_EQ(CheckPictures(frames.Await(Source().size())).size(), Source().size());
    STRAVO_StopRealPlay(live);
  }
}

TEST_F(LivePictures, AfterALostPacketVideoGoesOnWithTheNextKeyFrame) {
  const auto pictures = PacketizeClip(ReadClip("road.h264"), 300);
  const auto connection = Play();
  std::vector<std::size_t> expected;
  for (std::size_t index = 0; index < pictures.size(); ++index) {
    Bytes bytes;
    for (const RtpPacket& packet : pictures[index]) {
      // The end of an ordinary picture, and the end of the last picture before a key frame.
      Bytes lost;
      const bool lose = packet.marker && (index == 10 || index == 49);
      track.Write(lose ? lost : bytes, packet, (index + 1) * LiveVideo::kPictureMicroseconds);
    }
    connection->Send(bytes);
    if (index < 10 || (index >= kGroup && index != 49)) expected.push_back(index);
  }
  EXPECT_EQ(CheckPictures(frames.Await(expected.size())), expected);
  EXPECT_EQ(messages.All(), Codes{0});
}

TEST_F(LivePictures, ThePlugInShowsAndCapturesThem) {
  const TempDir folder;
  STRAVO_SetRealDecCallBack(live, Value(this), Value(OnDecode));
  STRAVO_SetRealDisplayCallBack(live, Value(this), Value(OnDisplay));
  Serve({.h264 = ReadClip("road.h264"), .paced = false, .passes = 1});
  Play(Window());
  shown_.AwaitUntil([](const auto& all) { return !all.empty() && all.back() == 99; });
  EXPECT_TRUE(decoded_.All() == Source());

  for (const auto capture : {STRAVO_CaptureBMP, STRAVO_CaptureJPEG}) {
    ASSERT_EQ(capture(live, folder.Path("picture").c_str()), 0);
    EXPECT_EQ(FindPicture(Source(), ReadPicture(folder.Path("picture")).value()), 99u);
    EXPECT_EQ(capture(live, folder.Path("missing/picture").c_str()), TALVIR_ERR_FILE);
  }
}

TEST_F(LivePictures, SoundComesOnceItIsAskedForAndTheFlowIsMeasured) {
  const Bytes tone = ReadClip("tone.g726");
  Serve({.h264 = ReadClip("road.h264"), .g726 = tone});
  Play();
  STRAVO_PlaySound(live, 1);
  const auto isAudio = [](const LiveFrame& frame) { return frame.type == 0x63643230; };
  const auto received =
      frames.AwaitUntil([&](auto& all) { return std::ranges::any_of(all, isAudio); });
  const auto audio = std::ranges::find_if(received, isAudio);
  ASSERT_NE(audio, received.end());
  EXPECT_EQ(std::ranges::search(tone, audio->bytes).size(), 200u);

  std::uint32_t rate = 0;
  EXPECT_TRUE(Eventually([&] { return STRAVO_GetFlowRate(live, &rate) == 0 && rate > 0; }));
  STRAVO_StopRealPlay(live);
  EXPECT_EQ(STRAVO_GetFlowRate(live, &rate), 0);
  EXPECT_EQ(rate, 0u);
}

}  // namespace
}  // namespace test
