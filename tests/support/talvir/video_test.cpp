/*
 * Exercises video playback from input to decoded, displayed and captured pictures. Most tests feed
 * clip frames by index, drain the queue and compare the indices shown with a range; those that
 * need the pixels install a decode callback and compare its pictures with the reference decoding.
 * Key frames stand at every 25th index (0, 25, 50, 75), and many expectations follow from that,
 * since decoding can only start or resume at one. Pausing the handle holds frames in the queue
 * while a test inspects it.
 */
#include <atomic>
#include <chrono>
#include <numeric>
#include <random>
#include <thread>

#include "sim/wire.h"
#include "tests/harness/files.h"
#include "tests/support/talvir/play_fixture.h"

namespace test {
namespace {

using namespace std::chrono_literals;

// Both ends are included: Range(25, 26) holds two indices.
std::vector<std::size_t> Range(std::size_t first, std::size_t last) {
  std::vector<std::size_t> indices(last - first + 1);
  std::iota(indices.begin(), indices.end(), first);
  return indices;
}

struct Decoded {
  std::uint64_t stamp;
  Picture picture;
  std::thread::id thread;
};

// Converts the picture and notes the thread inside the callback, because only there can the
// decoding thread be seen.
void CLIENT_CALL OnDecode(const TalvirPicture* picture, void* journal) {
  static_cast<sim::Journal<Decoded>*>(journal)->Add(
      {picture->stamp, ToPicture(*picture), std::this_thread::get_id()});
}

void CLIENT_CALL OnUserData(const std::uint8_t* data, std::uint32_t length, void* journal) {
  static_cast<sim::Journal<sim::Bytes>*>(journal)->Add({data, data + length});
}

TEST_F(Play, DecodesEveryPictureOfTheSourceOnItsOwnThread) {
  sim::Journal<Decoded> journal;
  DUVEN_SetDecCallBack(play_, Value(&journal), Value(OnDecode));
  Feed(0, 99);
  // Comparing the whole list also shows that no picture was lost, repeated or out of order.
  EXPECT_EQ(Drain(), Range(0, 99));

  const auto decoded = journal.All();
  // An ASSERT, since the loop uses the same index in both lists.
  ASSERT_EQ(decoded.size(), Source().size());
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    ASSERT_EQ(decoded[i].picture, Source()[i]) << i;
    ASSERT_EQ(decoded[i].stamp, StampOf(i));
    ASSERT_NE(decoded[i].thread, std::this_thread::get_id());
  }
}

TEST_F(Play, HandsOnUserData) {
  sim::Journal<sim::Bytes> journal;
  DUVEN_SetUsrDataBack(play_, Value(&journal), Value(OnUserData));
  const sim::Bytes payload = sim::Text(
      "0123456789abcdef"
      "speed=50");
  // The 24 is the length of the payload, 16 + 8 bytes, and all of it is expected back, the first
  // 16 included.
  const sim::Bytes message = sim::Join({{0, 0, 0, 1, 6, 5, 24}, payload, {0x80}});
  Feed(25, 25);
  // This frame goes in with stamp 0, which stands for no index, so the result of Drain is not
  // compared.
  Input(sim::Join({message, Frames()[26].bytes}), TALVIR_FRAME_VIDEO);
  Drain();
  EXPECT_EQ(journal.All(), std::vector<sim::Bytes>{payload});
}

TEST_F(Play, CapturesThePictureLastShown) {
  const TempDir folder;
  const std::string bmp = folder.Path("shot.bmp");
  const std::string jpeg = folder.Path("shot.jpg");
  // Nothing has been shown yet, so there is no picture to capture.
  EXPECT_EQ(DUVEN_CaptureBMP(play_, bmp.c_str()), TALVIR_ERR_STATE);
  // The old file is longer than the 54 + 304128 = 304182 bytes of the bitmap, so the size check
  // below fails if its tail survives.
  WriteFile(bmp, sim::Noise(500000));

  Feed(25, 37);
  Drain();
  EXPECT_EQ(DUVEN_CaptureBMP(play_, bmp.c_str()), 0);
  EXPECT_EQ(DUVEN_CaptureJPEG(play_, jpeg.c_str()), 0);
  EXPECT_EQ(ReadFile(bmp).size(), 54u + 352 * 288 * 3);
  EXPECT_EQ(ReadPicture(bmp), Source()[37]);
  EXPECT_EQ(sim::U16At(ReadFile(jpeg), 0), 0xD8FF);
  // JPEG loses detail, so the test looks for the matching source picture instead of an equal one.
  EXPECT_EQ(FindPicture(Source(), ReadPicture(jpeg).value()), 37u);
  EXPECT_EQ(DUVEN_CaptureJPEG(play_, folder.Path("missing/shot.jpg").c_str()), TALVIR_ERR_FILE);
}

TEST_F(Play, StartsWithAKeyFrameAndOnlyWithAWindow) {
  // Frames 20 to 24 depend on a key frame that was never fed, so the first picture is 25.
  Feed(20, 26);
  EXPECT_EQ(Drain(), Range(25, 26));

  DUVEN_SetPlayWnd(play_, nullptr);
  // Key frame 50 goes by unseen here, so once the window is back 51 to 74 cannot be decoded and
  // showing resumes at 75.
  Feed(27, 50);
  EXPECT_EQ(Drain(), Indices());

  DUVEN_SetPlayWnd(play_, this);
  Feed(51, 76);
  EXPECT_EQ(Drain(), Range(75, 76));
}

TEST_F(Play, AFullQueueRefusesFramesUntilItIsReset) {
  // Room for exactly the first two frames, so a third one cannot fit while both are waiting.
  const std::size_t room = Frames()[0].bytes.size() + Frames()[1].bytes.size();
  DUVEN_OpenStream(play_, 0, 0, room);
  Feed(0, 1);
  Drain();
  EXPECT_EQ(PlayStamp(), StampOf(1));

  DUVEN_Pause(play_, 1);
  Feed(0, 1);
  EXPECT_EQ(Input(2), -7);
  EXPECT_EQ(FrameCount(), 2);

  EXPECT_EQ(DUVEN_ResetStream(play_), 0);
  EXPECT_EQ(FrameCount(), 0);
  EXPECT_EQ(PlayStamp(), 0u);
  // The reset also ends the run of decoded frames: 2 and 3 are not key frames, so neither is
  // shown.
  Feed(2, 3);
  DUVEN_Pause(play_, 0);
  EXPECT_EQ(Drain(), Indices());
}

TEST_F(Play, PacedModeAndDelayTakeTheirTime) {
  const auto timeToShow = [&](std::size_t first, std::size_t last) {
    // Paused while feeding, so the whole batch is queued before the first frame is shown.
    DUVEN_Pause(play_, 1);
    const auto start = std::chrono::steady_clock::now();
    Feed(first, last);
    DUVEN_Pause(play_, 0);
    EXPECT_EQ(Drain(), Range(first, last));
    return std::chrono::steady_clock::now() - start;
  };
  EXPECT_EQ(DUVEN_SetDelayTime(play_, 150, 0), 0);
  // One millisecond less than the delay leaves room for rounding, as does the 399 below.
  EXPECT_GE(timeToShow(0, 0), 149ms);
  EXPECT_EQ(DUVEN_SetStreamMode(play_, 1), 0);
  // Eleven frames have ten gaps of 40 ms between them, which makes 400 ms.
  EXPECT_GE(timeToShow(1, 11), 399ms);
  EXPECT_EQ(PlayStamp(), StampOf(11));
}

TEST_F(Play, KeyFramesOnlyAndBack) {
  sim::Journal<Decoded> journal;
  DUVEN_SetDecCallBack(play_, Value(&journal), Value(OnDecode));
  DUVEN_SetPlayIFrame(play_, 1);
  Feed(0, 55);
  EXPECT_EQ(Drain(), (Indices{0, 25, 50}));
  DUVEN_SetPlayIFrame(play_, 0);
  // Frames 56 to 74 build on pictures that were skipped, so normal play resumes at key frame 75.
  Feed(56, 77);
  EXPECT_EQ(Drain(), Range(75, 77));
  for (const Decoded& one : journal.All()) EXPECT_EQ(one.picture, Source()[IndexOf(one.stamp)]);
}

TEST_F(Play, RefusesWhatItCannotPlay) {
  const sim::Bytes& key = Frames()[0].bytes;
  const sim::Bytes sound(200, 0xFF);
  const std::tuple<sim::Bytes, std::uint32_t, int> kCases[] = {
      {key, 2, TALVIR_ERR_FORMAT},
      {key, 0x63643939, TALVIR_ERR_FORMAT},
      {sim::Slice(key, 4), 0x63643030, TALVIR_ERR_FORMAT},
      {{0, 0, 0, 1}, 0x63643130, TALVIR_ERR_FORMAT},
      {sim::Zeros(9), 0x63643130, TALVIR_ERR_FORMAT},
      {sim::Slice(sound, 1), 1, TALVIR_ERR_FORMAT},
      {sound, 1, 0},
      {sound, 0x63643230, 0},
      {sound, 0x63643930, 0},
  };
  // Paused, so a frame queued by mistake would still be there for the count below. Accepted sound
  // must not count as a video frame either.
  DUVEN_Pause(play_, 1);
  for (const auto& [bytes, type, result] : kCases) {
    EXPECT_EQ(Input(bytes, type), result) << bytes.size() << " bytes of " << std::hex << type;
  }
  EXPECT_EQ(FrameCount(), 0);
  EXPECT_EQ(DUVEN_InputFrameData(play_, key.data(), -1, 1, 0, 0), TALVIR_ERR_ARGUMENT);
  EXPECT_EQ(DUVEN_SetStreamMode(play_, 2), TALVIR_ERR_ARGUMENT);
  // A valid handle of the wrong kind is refused like an unknown one.
  EXPECT_EQ(DUVEN_ResetAudioPlayer(play_), TALVIR_ERR_HANDLE);
  EXPECT_EQ(DUVEN_OpenFile(play_, "x.krec"), 1);  // the plug-in has no such entry

  Close();
  // The new handle has no open stream, so even a good key frame is refused.
  DUVEN_OpenPlayHandle(0, &play_);
  EXPECT_EQ(Input(0), TALVIR_ERR_STATE);
}

TEST_F(Play, RecoversFromDamagedFrames) {
  // The fixed seed damages the same bytes in every run.
  std::mt19937 random(1);
  for (std::size_t index = 0; index < 50; ++index) {
    sim::Bytes bytes = Frames()[index].bytes;
    // The second key frame keeps its parameter sets, so that the frames after it get far.
    const std::size_t spared = 4 + (Frames()[index].key ? 4 * index : 0);
    // The first four bytes always stay whole, as a frame without its start code would be refused
    // at input. Frame 0 spares just those 4 bytes, frame 25 spares 4 + 100 = 104.
    for (int hit = 0; hit < 20; ++hit)
      bytes[spared + random() % (bytes.size() - spared)] = random();
    bytes.resize(bytes.size() - random() % 100);
    EXPECT_EQ(Input(bytes, Frames()[index].key ? TALVIR_FRAME_KEY : TALVIR_FRAME_VIDEO), 0);
  }
  Drain();

  sim::Journal<Decoded> journal;
  // Set only after the damaged frames have drained, so the journal holds nothing but pictures from
  // the 50 whole frames.
  DUVEN_SetDecCallBack(play_, Value(&journal), Value(OnDecode));
  Feed(50, 99);
  Drain();
  ASSERT_EQ(journal.Count(), 50u);
  // The first whole key frame may still show a trace of the damage at its edge; the second does
  // not.
  EXPECT_EQ(journal.All().back().picture, Source()[99]);
}

TEST_F(Play, CloseWaitsForTheCallbackWhichMayCallThePlugin) {
  // A display callback that calls back into the plug-in and then lingers until the handle is being
  // closed. It keeps its own copy of the handle, because Close sets play_ to 0.
  struct Slow {
    static void CLIENT_CALL OnDisplay(const TalvirDisplay* display, void* user) {
      auto& self = *static_cast<Slow*>(user);
      std::uint64_t stamp = 0;
      EXPECT_EQ(DUVEN_GetPlayStamp(self.play, &stamp), 0);
      // The play stamp has to be up to date before the callback is called.
      EXPECT_EQ(stamp, display->stamp);
      EXPECT_EQ(DUVEN_SetDisplayCallBack(self.play, Value(user), Value(OnDisplay)), 0);
      ++self.entered;
      // The handle is gone as soon as Close has begun, and Close then has to wait for us.
      Eventually([&] { return DUVEN_GetPlayStamp(self.play, &stamp) == TALVIR_ERR_HANDLE; });
      // Gives a Close that does not wait the time to return first, which would leave `left` at 0
      // in the check below.
      std::this_thread::sleep_for(50ms);
      ++self.left;
    }
    ClientHandle play;
    std::atomic<int> entered = 0;
    std::atomic<int> left = 0;
  } slow{play_};

  DUVEN_SetDisplayCallBack(play_, Value(&slow), Value(Slow::OnDisplay));
  Feed(0, 24);
  EXPECT_TRUE(Eventually([&] { return slow.entered > 0; }));
  Close();
  // Of the 25 frames fed only one reaches the callback: none may follow once Close has begun.
  EXPECT_EQ(slow.entered, 1);
  EXPECT_EQ(slow.left, 1);
}

}  // namespace
}  // namespace test
