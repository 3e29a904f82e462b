// What live video asks of the plug-in.
#include "tests/decoder/recorder/plugin_recorder.h"
#include "tests/media/live/live_fixture.h"

namespace test {
namespace {

using namespace sim;

// A base of its own, since the recorder must outlive the library's use of it.
struct Recorded {
  PluginRecorder plugin;
};

// Bases are built in the order listed and destroyed in reverse, so Recorded must stay in front of
// LiveTest.
class LiveView : protected Recorded, public LiveTest {
 protected:
  // The calls since the last look, each without its handle.
  Texts TakeCalls() {
    Texts texts;
    for (const PluginCall& call : plugin.All()) {
      std::string text = call.entry;
      // Argument 0 is the handle. A call with nothing else becomes its bare name, such as
      // "ClosePlayHandle".
      for (std::size_t index = 1; index < call.arguments.size(); ++index) {
        text += " " + std::to_string(call.arguments[index]);
      }
      texts.push_back(text);
    }
    plugin.Clear();
    return texts;
  }

  // Just a number to recognise in the recorded calls, as in "SetPlayWnd 77".
  void* const window_ = reinterpret_cast<void*>(77);
};

TEST_F(LiveView, OpensWithTheStoredCallbacksAndIsReplacedAndClosed) {
  STRAVO_SetRealDecCallBack(live, 1, 2);
  STRAVO_SetRealDisplayCallBack(live, 3, 4);
  STRAVO_SetRealDecUsrDataCallBack(live, 5, 6);
  plugin.Clear();
  EXPECT_EQ(STRAVO_StartRealPlay(live, window_), 0);
  // Neither this refused start nor the view without a window reaches the plug-in: the list below
  // holds a single opening.
  EXPECT_EQ(STRAVO_StartRealPlay(live, window_), 1);
  EXPECT_EQ(STRAVO_StartView(live, nullptr), 0);
  EXPECT_EQ(TakeCalls(),
            (Texts{"OpenPlayHandle", "OpenStream 0 0 2097152", "SetPlayWnd 77",
                   "SetDisplayCallBack 3 4", "SetDecCallBack 1 2", "SetUsrDataBack 5 6"}));

  STRAVO_SetRealDecCallBack(live, 11, 12);
  STRAVO_SetRealDisplayCallBack(live, 13, 14);
  STRAVO_SetRealDecUsrDataCallBack(live, 15, 16);
  // With a view open, the display and user data callbacks are passed on at once. The decode
  // callback is only stored and reaches the plug-in when the next view opens.
  EXPECT_EQ(TakeCalls(), (Texts{"SetDisplayCallBack 13 14", "SetUsrDataBack 15 16"}));
  STRAVO_StartView(live, window_);
  const Texts calls = TakeCalls();
  EXPECT_EQ(calls.at(0), "ClosePlayHandle");
  // The close takes index 0 and the six opening calls follow in the same order as above, which
  // puts SetDecCallBack at 5 instead of 4.
  EXPECT_EQ(calls.at(5), "SetDecCallBack 11 12");

  EXPECT_EQ(STRAVO_StopRealPlay(live), 0);
  EXPECT_EQ(TakeCalls(), Texts{"ClosePlayHandle"});
  // A view can be open without a stream. Stop then returns 1 and leaves the view alone, and only
  // Close ends it.
  STRAVO_StartView(live, window_);
  plugin.Clear();
  EXPECT_EQ(STRAVO_StopRealPlay(live), 1);
  EXPECT_EQ(TakeCalls(), Texts{});
  Close();
  EXPECT_EQ(TakeCalls(), Texts{"ClosePlayHandle"});
}

TEST_F(LiveView, ResultsWithoutAHandleWithoutAViewAndWithOne) {
  using Handle = ClientHandle;
  // Differs from the library's own 0 and 1, so the table shows which exports hand on the plug-in's
  // result and which, like SetVolume, return 0 regardless.
  constexpr int kPlugInResult = -6;
  // Static, so that the lambdas can use it without a capture and still convert to plain function
  // pointers. The plug-in receives its address, which is why the expected text holds that number.
  static constexpr char kPath[] = "picture";
  const std::string path = std::to_string(Value(kPath));
  // An empty `reaches` means that the export must not call the plug-in even with a view open.
  const struct {
    int (*call)(Handle);
    int withoutView, withView;
    std::string reaches;
  } cases[] = {
      {[](Handle h) { return STRAVO_SetStreamMode(h, 1); }, 1, kPlugInResult, "SetStreamMode 1"},
      {[](Handle h) { return STRAVO_SetDelayTime(h, 2, 3); }, 1, kPlugInResult, "SetDelayTime 2 3"},
      {[](Handle h) { return STRAVO_CaptureBMP(h, kPath); }, 1, kPlugInResult,
       "CaptureBMP " + path},
      {[](Handle h) { return STRAVO_CaptureJPEG(h, kPath); }, 1, kPlugInResult,
       "CaptureJPEG " + path},
      {[](Handle h) { return STRAVO_SetVolume(h, 40); }, 1, 0, "SetVolume 40"},
      {[](Handle h) { return STRAVO_PlaySound(h, 2); }, 0, 0, "PlaySound"},
      {[](Handle h) { return STRAVO_PlaySound(h, 0); }, 0, 0, "StopSound"},
      {[](Handle h) { return STRAVO_AdjustedWndRect(h); }, 0, 0, "AdjustedWndRect"},
      {[](Handle h) { return STRAVO_StopView(h); }, 0, 0, "ClosePlayHandle"},
      {[](Handle h) { return STRAVO_SetDivRect(h, 1, 2); }, 1, 0},
      {[](Handle h) { return STRAVO_StartRecord(h, kPath); }, 1, 1},
      {[](Handle h) { return STRAVO_StopRecord(h); }, 1, 1},
      {[](Handle h) { return STRAVO_GetFlowRate(h, nullptr); }, 1, 1},
      {[](Handle h) { return STRAVO_SetRealServer(h, nullptr, 0, 0); }, 0, 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    // The case before left a view open, and the first call on `live` needs an object without one.
    STRAVO_StopView(live);
    EXPECT_EQ(each.call(0), 1);
    EXPECT_EQ(each.call(live), each.withoutView);
    STRAVO_StartView(live, window_);
    // The entry's name is the text up to the first space: "SetDelayTime 2 3" gives "SetDelayTime".
    // Without a space, find returns npos and substr takes the whole text.
    plugin.SetResult(each.reaches.substr(0, each.reaches.find(' ')), kPlugInResult);
    // Drops the calls that opened the view, leaving only those of the export.
    plugin.Clear();
    EXPECT_EQ(each.call(live), each.withView);
    EXPECT_EQ(TakeCalls(), each.reaches.empty() ? Texts{} : Texts{each.reaches});
  }
  // Closing no handle counts as success, unlike the exports in the table, which return 1 for
  // handle 0.
  EXPECT_EQ(STRAVO_CloseRealPlay(0), 0);
  EXPECT_EQ(STRAVO_BCCloseBroadcast(0), 1);
  EXPECT_EQ(STRAVO_OpenRealPlay("CAR1", 0, 0, 0, 0, nullptr), 1);
}

TEST_F(LiveView, AFullQueueResetsTheDecoderWhichThenWaitsForAKeyFrame) {
  // A value in the upper half of the stamp shows that both halves reach the plug-in, each as an
  // argument of its own.
  constexpr ClientValue kHigh = 0x7000;
  stamp = std::uint64_t{kHigh} << 32;
  // Argument 4 is the lower half of the stamp. The frames count up from 1, so the second one, a
  // plain frame, is refused with -7.
  plugin.SetAnswer("InputFrameData", [](auto& call) { return call.arguments.at(4) == 2 ? -7 : 0; });
  const auto connection = Play(window_);
  plugin.Clear();
  RtpTrack audio{kAudioChannel};
  connection->Send(
      Join({KeyFrame(), PlainFrame(), PlainFrame(),
            audio.Encode({RtpPacket{Noise(5), false, 98}}, stamp), KeyFrame(), PlainFrame()}));
  // All six frames reach the data callback, whatever the decoder does with them.
  const auto received = frames.Await(6);
  ASSERT_EQ(received.size(), 6u);

  const auto inputs = plugin.CallsOf("InputFrameData");
  // Pairs of frame index and type. Frame 1 is offered and refused, plain frame 2 is then held
  // back, audio frame 3 still goes through, and key frame 4 lets video resume. Index 2 is
  // therefore absent.
  const std::pair<std::size_t, ClientValue> expected[] = {
      {0, 0x63643030}, {1, 0x63643130}, {3, 0x63643930}, {4, 0x63643030}, {5, 0x63643130}};
  ASSERT_EQ(inputs.size(), std::size(expected));
  for (std::size_t index = 0; const auto& [frame, type] : expected) {
    const PluginCall& input = inputs[index++];
    EXPECT_EQ(input.data, received[frame].bytes);
    EXPECT_EQ(std::vector(input.arguments.begin() + 3, input.arguments.end()),
              (std::vector<ClientValue>{type, std::uint32_t(received[frame].stamp), kHigh}));
  }
  // Follows directly on the two inputs for frames 0 and 1, before anything else is offered.
  EXPECT_EQ(plugin.Entries().at(2), "ResetStream");
}

}  // namespace
}  // namespace test
