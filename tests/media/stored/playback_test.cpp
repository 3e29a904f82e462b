#include <atomic>
#include <thread>

#include "tests/decoder/recorder/plugin_recorder.h"
#include "tests/media/stored/playback_fixture.h"

namespace test {
namespace {

using namespace sim;
using Positions = std::vector<std::uint32_t>;
using Arguments = std::vector<ClientValue>;

Positions Span(std::uint32_t from, std::uint32_t last) {
  Positions positions;
  for (std::uint32_t at = from; at <= last; at += 40) positions.push_back(at);
  return positions;
}

class Playback : public PlaybackTest {
 protected:
  Playback() {
    plugin.SetAnswer("GetVideoFrameNum", [this](const PluginCall& call) {
      *call.Pointer<int>(1) = queued;
      return 0;
    });
    plugin.SetAnswer("GetPlayStamp", [this](const PluginCall& call) {
      *call.Pointer<std::uint64_t>(1) = shownStamp;
      return 0;
    });
  }
  ~Playback() override { Close(); }

  // What the decoder has been fed since it was last reset.
  Positions Fed() const {
    Positions positions;
    for (const PluginCall& call : plugin.All()) {
      if (call.entry == "ResetStream") positions.clear();
      if (call.entry == "InputFrameData") positions.push_back(U32At(call.data, 0));
    }
    return positions;
  }
  Positions AwaitFed(std::size_t count) const {
    Eventually([&] { return Fed().size() >= count; });
    return Fed();
  }

  // A step sends the I-frame switch when it has done its feeding.
  void AwaitStep(const Link& link) const {
    const std::size_t before = link->frames().Count();
    STRAVO_PBSetPlayIFrame(playback, 0);
    link->frames().Await(before + 1);
  }

  // The arguments of an entry's last call, after the handle.
  Arguments LastCall(const std::string& entry) const {
    const Arguments all = plugin.Await(entry).back().arguments;
    return {all.begin() + 1, all.end()};
  }

  std::atomic<int> queued = 1;  // so that the playback does not take itself for dry
  std::atomic<std::uint64_t> shownStamp = 0;
  PluginRecorder plugin;
};

TEST_F(Playback, OpensTheDecoderAndAsksForTheFile) {
  EXPECT_EQ(STRAVO_PBStopPlayback(playback), 1);
  EXPECT_EQ(STRAVO_PBStartPlayback(playback, nullptr, 21, 5000, 22, 1, kWindow), 1);
  EXPECT_EQ(STRAVO_PBStartPlayback(playback, &file, 21, 5000, 22, 1, kWindow), 0);
  EXPECT_EQ(Start(7000), 1);

  auto entries = plugin.Entries();
  std::erase(entries, "GetVideoFrameNum");
  EXPECT_EQ(entries, (std::vector<std::string>{"OpenPlayHandle", "OpenStream", "SetStreamMode",
                                               "SetPlayWnd", "SetPlayIFrame"}));
  EXPECT_EQ(LastCall("OpenStream"), (Arguments{0, 0, 2097152}));
  EXPECT_EQ(LastCall("SetStreamMode"), Arguments{1});
  EXPECT_EQ(LastCall("SetPlayWnd"), Arguments{0x1234});
  EXPECT_EQ(LastCall("SetPlayIFrame"), Arguments{1});

  const Bytes request = Join({U32(5), Text("BUS12", 32), U32(16), U32(17), U32(0), U32(21),
                              U32(5000), U32(22), U32(1), Text("/rec/1.264", 260), Zeros(40)});
  EXPECT_EQ(platform.directory.AwaitRequest(kDataLookup).packet,
            (Packet{3, 1, Join({U32(2), request}), kSession, 1}));
  EXPECT_EQ(platform.data.AwaitRequest(kPlaybackStream).packet,
            (Packet{3, 5, request, kSession, 1}));

  const Link link = AwaitStream(5000);
  EXPECT_EQ(STRAVO_PBStopPlayback(playback), 0);
  EXPECT_EQ(plugin.Entries().back(), "ClosePlayHandle");
  ASSERT_TRUE(link->AwaitOver());
  EXPECT_EQ(link->frames().All(), std::vector{Frame{kStopFrame}});
}

TEST_F(Playback, PassesTheControlsOn) {
  Start();
  const Link link = AwaitStream(0);
  for (const char* entry : {"PlaySound", "SetVolume", "Pause", "CaptureBMP"}) {
    plugin.SetResult(entry, -3);
  }
  EXPECT_EQ(STRAVO_PBPlaySound(playback, 2), 0);
  EXPECT_EQ(plugin.CallsOf("PlaySound").size(), 1u);
  EXPECT_EQ(STRAVO_PBPlaySound(playback, 0), 0);
  EXPECT_EQ(plugin.CallsOf("StopSound").size(), 1u);
  EXPECT_EQ(STRAVO_PBSetVolume(playback, 70), 0);
  EXPECT_EQ(LastCall("SetVolume"), Arguments{70});
  EXPECT_EQ(STRAVO_PBPause(playback, 1), 0);
  EXPECT_EQ(LastCall("Pause"), Arguments{1});
  EXPECT_EQ(STRAVO_PBCaptureBMP(playback, "a.bmp"), -3);
  EXPECT_EQ(STRAVO_PBSetPlayIFrame(playback, 1), 0);
  EXPECT_EQ(LastCall("SetPlayIFrame"), Arguments{1});

  link->frames().Await(1);
  AwaitStep(link);
  EXPECT_EQ(link->frames().All(),
            (std::vector{Frame{21, Join({U32(1), U32(1)})}, Frame{21, Join({U32(1), U32(0)})}}));
}

TEST_F(Playback, KeepsTheDecoderTenFramesAheadAndFinishesWhenItIsEmpty) {
  queued = 10;
  Start();
  const Link link = AwaitStream(0);
  link->Send(Join({kInfo, Frames(0, 1160), kEnd}));
  ASSERT_TRUE(AwaitCode(-12));
  AwaitStep(link);
  EXPECT_EQ(Fed(), Positions{});

  queued = 9;
  EXPECT_EQ(AwaitFed(30), Span(0, 1160));
  int inOneStep = 0;
  for (const std::string& entry : plugin.Entries()) {
    inOneStep = entry == "InputFrameData" ? inOneStep + 1 : 0;
    ASSERT_LE(inOneStep, 10);
  }
  const Arguments last = LastCall("InputFrameData");
  EXPECT_EQ(Arguments(last.begin() + 1, last.end()),
            (Arguments{4, 0x63643130, static_cast<std::uint32_t>(StampAt(1160)),
                       static_cast<std::uint32_t>(StampAt(1160) >> 32)}));
  AwaitStep(link);
  EXPECT_EQ(messages.All(), (Codes{-5, -12}));

  queued = 0;
  ASSERT_TRUE(link->AwaitOver());
  EXPECT_EQ(link->frames().All().back(), Frame{kStopFrame});
  EXPECT_EQ(messages.All(), (Codes{-5, -12, -16}));
  EXPECT_EQ(Start(), 1);
}

TEST_F(Playback, WaitsForTenSecondsOfFramesOrTheEndOnceItHasRunDry) {
  queued = 0;
  Start();
  const Link link = AwaitStream(0);
  AwaitStep(link);
  link->Send(Join({kInfo, Frames(0, 9960)}));
  ASSERT_TRUE(AwaitDownTime(9960));
  AwaitStep(link);
  EXPECT_EQ(Fed(), Positions{});

  link->Send(Frames(10000, 10000));
  EXPECT_EQ(AwaitFed(251), Span(0, 10000));
  AwaitStep(link);
  link->Send(Frames(10040, 10040));
  ASSERT_TRUE(AwaitDownTime(10040));
  AwaitStep(link);
  EXPECT_EQ(Fed().size(), 251u);

  link->Send(kEnd);
  ASSERT_TRUE(AwaitCode(-16));
  EXPECT_EQ(Fed(), Span(0, 10040));
}

TEST_F(Playback, ReceivesDuringAPauseAndSeeksInTheCacheWithoutTheServer) {
  Start();
  const Link link = AwaitStream(0);
  STRAVO_PBPause(playback, 1);
  link->Send(Join({kInfo, Frames(0, 2400)}));
  ASSERT_TRUE(AwaitDownTime(2400));
  AwaitStep(link);
  EXPECT_EQ(Fed(), Positions{});

  EXPECT_EQ(STRAVO_PBSetPlayTime(playback, 2399), 0);
  STRAVO_PBPause(playback, 0);
  EXPECT_EQ(AwaitFed(11), Span(2000, 2400));
  EXPECT_EQ(STRAVO_PBSetPlayTime(playback, 1000), 0);
  link->Send(Frames(2440, 2480));
  EXPECT_EQ(AwaitFed(38), Span(1000, 2480));
  EXPECT_EQ(platform.data.connections().Count(), 1u);
}

TEST_F(Playback, CountsPositionsFromTheBaseStampOfThisFile) {
  for (const std::uint32_t start : {3000, 7000}) {
    shownStamp = 0;
    Start(start);
    const Link link = AwaitStream(start);
    link->Send(Join({MediaFrameBytes(2, 0, Noise(119)), DataFrameBytes(0, 0, Noise(15)),
                     FrameBytes(kDataFrame, Noise(7)), FrameBytes(kNoticeFrame, U32(start))}));
    ASSERT_TRUE(AwaitCode(-6, streams));
    EXPECT_EQ(STRAVO_PBSetPlayTime(playback, 0), 1);
    EXPECT_EQ(DownTime(), 0u);
    EXPECT_EQ(PlayTime(), start);

    plugin.Clear();
    link->Send(Join({kInfo, Frames(start, start + 40), MediaFrameBytes(1, 0, U32(1))}));
    EXPECT_EQ(AwaitFed(3), (Positions{start, start + 40, 1}));
    EXPECT_EQ(DownTime(), start + 40);
    shownStamp = StampAt(start + 40) + 999;
    EXPECT_EQ(PlayTime(), start + 40);
    shownStamp = StampAt(0) - 1000;
    EXPECT_EQ(PlayTime(), 0u);
    STRAVO_PBStopPlayback(playback);
  }
}

TEST_F(Playback, ASeekOutsideTheCacheTakesNothingMoreFromTheOldStream) {
  // The seek comes in the middle of a delivery, from a server that never closes.
  static constexpr MediaMsgCallBack kSeekAtNotice = [](std::int32_t code, void* user) CLIENT_CALL {
    const auto& [handle, codes] = *static_cast<std::pair<ClientHandle, CodeMessages*>*>(user);
    if (code == -6) STRAVO_PBSetPlayTime(handle, 60000);
    codes->Add(code);
  };
  std::pair user(playback, &messages);
  STRAVO_PBSetPlayMsgCallBack(playback, &user, kSeekAtNotice);
  shownStamp = StampAt(40);
  Start();
  const Link old = AwaitStream(0);
  old->Send(Join({kInfo, Frames(0, 400), FrameBytes(kNoticeFrame, U32(1)), Frames(440, 800),
                  FrameBytes(kStatusFrame, U32(1)), kEnd, Slice(Frames(840, 840), 0, 20)}));

  const Link link = AwaitStream(60000);
  EXPECT_EQ(PlayTime(), 60000u);
  EXPECT_EQ(DownTime(), 60000u);
  link->Send(Frames(59000, 60400));
  EXPECT_EQ(AwaitFed(36), Span(59000, 60400));
  EXPECT_EQ(PlayTime(), 40u);
  EXPECT_EQ(DownTime(), 60400u);
  EXPECT_EQ(messages.All(), (Codes{-5, -6, -5}));
  EXPECT_EQ(old->frames().Await(1), std::vector{Frame{kStopFrame}});
  Close();
}

TEST_F(Playback, NoSeekIsLostAfterTheEndOfDataOrWhileARequestIsUnderWay) {
  Start();
  AwaitStream(0)->Send(Join({kInfo, Frames(0, 400), kEnd}));
  ASSERT_TRUE(AwaitCode(-12));
  platform.data.OnRequest(kPlaybackStream, {});
  STRAVO_PBSetPlayTime(playback, 20000);

  const auto unanswered = platform.data.AwaitRequest(kPlaybackStream, streams++);
  EXPECT_EQ(U32At(unanswered.packet.body, 52), 20000u);
  platform.data.AnswerRequest(kPlaybackStream, 0);
  STRAVO_PBSetPlayTime(playback, 200);
  queued = 0;
  unanswered.connection->Send(Join({Answer(unanswered.packet), Frames(20000, 20400), kEnd}));

  AwaitStream(200)->Send(Join({Frames(0, 240), kEnd}));
  ASSERT_TRUE(AwaitCode(-16));
  EXPECT_EQ(Fed(), Span(0, 240));
  EXPECT_EQ(messages.All(), (Codes{-5, -12, -5, -5, -12, -16}));
}

TEST_F(Playback, PlaysOutWhenTheServerHangsUpAfterTheEndOfData) {
  queued = 10;
  Start();
  const Link link = AwaitStream(0);
  link->Send(Join({kInfo, Frames(0, 800), kEnd}));
  link->Close();
  ASSERT_TRUE(AwaitCode(-4));
  queued = 0;
  EXPECT_EQ(messages.Await(4), (Codes{-5, -12, -4, -16}));
  EXPECT_EQ(Fed(), Span(0, 800));
}

TEST_F(Playback, PlaysOutWithoutAWindowAndWithoutTheDecoder) {
  Start(1000, nullptr);
  AwaitStream(1000)->Send(Join({kInfo, Frames(1000, 2000), kEnd}));
  EXPECT_EQ(messages.Await(3), (Codes{-5, -12, -16}));
  EXPECT_EQ(PlayTime(), 1000u);
  EXPECT_EQ(DownTime(), 2000u);
  EXPECT_EQ(STRAVO_PBCaptureBMP(playback, "a.bmp"), 1);
  EXPECT_EQ(plugin.Entries(), std::vector<std::string>{});
}

class PlaybackCalledBack : public Playback {
 protected:
  PlaybackCalledBack() { STRAVO_PBSetPlayMsgCallBack(playback, this, OnMessage); }

  void CallEverything() {
    std::uint32_t rate = 0;
    STRAVO_PBGetFlowRate(playback, &rate);
    STRAVO_PBSetPlayTime(playback, std::min(PlayTime(), DownTime()));
    STRAVO_PBPause(playback, 0);
    STRAVO_PBSetPlayIFrame(playback, 0);
    STRAVO_PBPlaySound(playback, 1);
    STRAVO_PBSetVolume(playback, 1);
    STRAVO_PBCaptureBMP(playback, "a.bmp");
    STRAVO_PBSetRealServer(playback, "", 0, 0);
    STRAVO_PBSetPlayMsgCallBack(playback, this, OnMessage);
  }

  static void CLIENT_CALL OnMessage(std::int32_t code, void* user) {
    auto& self = *static_cast<PlaybackCalledBack*>(user);
    self.messages.Add(code);
    self.CallEverything();
    EXPECT_EQ(self.Start(), 1);
  }
};

TEST_F(PlaybackCalledBack, ByEitherPoolMayCallEveryExportThatDoesNotStop) {
  queued = 0;
  Start();
  AwaitStream(0)->Send(Join({kInfo, Frames(0, 400), kEnd}));
  EXPECT_EQ(messages.Await(3), (Codes{-5, -12, -16}));
  EXPECT_EQ(STRAVO_PBStopPlayback(playback), 0);
}

TEST_F(PlaybackCalledBack, MayDoSoWhileOtherThreadsCallAndStop) {
  Bytes busy = kInfo;
  for (std::uint32_t at = 0; at < 4000; at += 40) {
    Append(busy, Join({Frames(at, at), FrameBytes(kNoticeFrame, U32(1))}));
  }
  platform.data.AnswerRequest(kPlaybackStream, 0, {}, busy);
  const std::jthread host([this](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      CallEverything();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  for (int run = 0; run < 5; ++run) {
    messages.Clear();
    ASSERT_EQ(Start(), 0);
    messages.Await(10);
    EXPECT_EQ(STRAVO_PBStopPlayback(playback), 0);
  }
}

}  // namespace
}  // namespace test
