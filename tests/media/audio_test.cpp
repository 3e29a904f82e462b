#include "sim/services/audio.h"

#include "tests/decoder/recorder/plugin_recorder.h"
#include "tests/harness/pictures.h"
#include "tests/media/media_fixture.h"

namespace test {
namespace {

using namespace sim;
using Entries = std::vector<std::string>;
using Values = std::vector<ClientValue>;

// The recorder is a base in front of MediaTest, so that it outlives the library's use of it.
struct WithRecorder {
  PluginRecorder plugin;
};

class Audio : public WithRecorder, public MediaTest {
 protected:
  Audio() { ServeAudio(platform, tone); }
  ~Audio() override { STRAVO_RACloseRealAudio(handle); }

  // Starts `handle` and returns the server's end, once the codec head has come.
  std::shared_ptr<Connection> StartTalking(Route stream) {
    STRAVO_TBSetTalkbackMsgCallBack(handle, &messages, CodeMessages::Record);
    EXPECT_EQ(STRAVO_TBStartTalkback(handle), 0);
    const auto connection = platform.media.AwaitRequest(stream).connection;
    AwaitFrames(*connection, kAudioHeadFrame, 1);
    return connection;
  }

  static std::vector<Bytes> AwaitFrames(const Connection& connection, int type, std::size_t count) {
    std::vector<Bytes> payloads;
    connection.frames().AwaitUntil([&](const std::vector<Frame>& frames) {
      payloads.clear();
      for (const Frame& frame : frames) {
        if (frame.type == type) payloads.push_back(frame.payload);
      }
      return payloads.size() >= count;
    });
    return payloads;
  }

  // The arguments of an entry's first call, without the plug-in's handle.
  Values ArgumentsOf(const std::string& entry) const {
    const Values all = plugin.Await(entry).at(0).arguments;
    return {all.begin() + 1, all.end()};
  }

  const Bytes tone = ReadClip("tone.g726");
  ClientHandle handle = 0;
};

Bytes Listed(const char* device, std::uint32_t channel) {
  return Join({Text(device, 32), U32(channel), Zeros(8)});
}

TEST_F(Audio, LiveAudioReachesThePlayer) {
  ASSERT_EQ(STRAVO_RAOpenRealAudio("CAR1", 2, 1, 0, 0, &handle), 0);
  EXPECT_EQ(STRAVO_RASetVolume(handle, 30), 1);
  EXPECT_EQ(STRAVO_RAStopRealAudio(handle), 1);
  EXPECT_EQ(STRAVO_RAStartRealAudio(handle), 0);
  EXPECT_EQ(STRAVO_RAStartRealAudio(handle), 1);

  const Bytes record = Join({U32(2), Text("CAR1", 32), U32(2), U32(1)});
  EXPECT_EQ(platform.directory.AwaitRequest(kMediaLookup).packet.body,
            Join({U32(1), record, Zeros(320)}));
  EXPECT_EQ(platform.media.AwaitRequest(kLiveAudioStream).packet,
            (Packet{3, 3, Join({record, Zeros(4)}), kSession, 1}));

  const auto played = plugin.Await("InputAudioData", 2);
  EXPECT_EQ(Join({played.at(0).data, played.at(1).data}), Slice(tone, 0, 400));
  Entries entries = plugin.Entries();
  entries.resize(4);
  EXPECT_EQ(entries,
            (Entries{"OpenAudioPlayer", "SetAudioMode", "ResetAudioPlayer", "InputAudioHead"}));
  EXPECT_EQ(ArgumentsOf("SetAudioMode"), (Values{1, 2000}));

  plugin.SetResult("PlayAudioSound", -5);
  EXPECT_EQ(STRAVO_RAPlaySound(handle, 1), -5);
  EXPECT_EQ(STRAVO_RASetVolume(handle, 30), 0);
  EXPECT_EQ(ArgumentsOf("SetAudioVolume"), Values{30});
  EXPECT_EQ(STRAVO_RAStopRealAudio(handle), 0);
  EXPECT_EQ(plugin.Entries().back(), "CloseAudioPlayer");
}

TEST_F(Audio, AFrameIsPlayedByItsOwnLengthAndAShortOneIsSkipped) {
  const Bytes lying = Join({U32(0), U32(9999), U32(7), U32(8), Text("sound")});
  platform.media.AnswerRequest(kLiveAudioStream, 0, {},
                               Join({FrameBytes(kAudioFrame, Zeros(15)), FrameBytes(kEndFrame),
                                     FrameBytes(kAudioFrame, lying)}));
  STRAVO_RAOpenRealAudio("CAR1", 0, 0, 0, 0, &handle);
  STRAVO_RAStartRealAudio(handle);
  const Values arguments = ArgumentsOf("InputAudioData");
  EXPECT_EQ(Values(arguments.begin() + 1, arguments.end()), (Values{5, 7, 8}));
}

TEST_F(Audio, TalkbackGoesBothWays) {
  platform.directory.AnswerDatagram(kMediaLookup, 0,
                                    Join({Encode(platform.media.Address()), U32(6)}));
  ASSERT_EQ(STRAVO_TBOpenTalkback("CAR1", 3, 0, &handle), 0);
  const auto server = StartTalking(kTalkbackStream);
  EXPECT_EQ(platform.media.AwaitRequest(kTalkbackStream).packet.body,
            Join({U32(3), Text("CAR1", 32), U32(3), Zeros(8)}));
  EXPECT_EQ(ArgumentsOf("OpenAudioEncoder"), Values{6});
  EXPECT_EQ(ArgumentsOf("SetAudioMode"), (Values{0, 800}));
  EXPECT_EQ(plugin.Await("InputAudioHead").at(0).data, PluginRecorder::kEncoderHead);

  // Enough to go round the queue's ring, in frames that straddle its end.
  constexpr std::size_t kFrames = 16;
  for (std::size_t index = 0; index < kFrames; ++index) {
    plugin.Capture(Noise(2047, index));
    if (index % 4 == 3) AwaitFrames(*server, kAudioFrame, index + 1);
  }
  const auto sent = AwaitFrames(*server, kAudioFrame, kFrames);
  const auto heard = plugin.Await("InputAudioData", kFrames);
  for (std::size_t index = 0; index < kFrames; ++index) {
    const std::uint32_t stamp = U32At(sent.at(index), 8);
    EXPECT_EQ(sent[index], Join({U32(0), U32(2047), U64(stamp), Noise(2047, index)}));
    EXPECT_EQ(heard.at(index).data, Noise(2047, index));
  }

  plugin.Clear();
  EXPECT_EQ(STRAVO_TBStopTalkback(handle), 0);
  EXPECT_EQ(plugin.Entries(),
            (Entries{"CloseAudioCapture", "CloseAudioEncoder", "CloseAudioPlayer"}));
  EXPECT_EQ(AwaitFrames(*server, kStopFrame, 1).size(), 1u);
}

TEST_F(Audio, SpeechThatPilesUpIsDroppedAndTheRestGoesOutInBatches) {
  STRAVO_TBOpenTalkback("CAR1", 0, 0, &handle);
  const auto server = StartTalking(kTalkbackStream);
  EXPECT_EQ(ArgumentsOf("OpenAudioEncoder"), Values{1});

  // A callback that is running holds the sending up. Of 157 frames the last seven are left.
  plugin.Await("InputAudioHead");
  plugin.SetAnswer("InputAudioHead", [this](const PluginCall&) {
    for (int index = 0; index < 157; ++index) plugin.Capture(U32(index));
    return 0;
  });
  server->Send(FrameBytes(kAudioHeadFrame));
  const auto sent = AwaitFrames(*server, kAudioFrame, 5);
  STRAVO_TBStopTalkback(handle);
  AwaitFrames(*server, kStopFrame, 1);
  EXPECT_EQ(U32At(sent.at(0), 16), 150u);
  EXPECT_EQ(AwaitFrames(*server, kAudioFrame, 0).size(), 5u);
}

TEST_F(Audio, TalkbackWithoutAMicrophoneDoesNotStart) {
  plugin.SetResult("OpenAudioCapture", -5);
  STRAVO_TBOpenTalkback("CAR1", 0, 0, &handle);
  EXPECT_EQ(STRAVO_TBStartTalkback(handle), 1);
  EXPECT_EQ(STRAVO_TBStopTalkback(handle), 1);
  EXPECT_EQ(plugin.Entries(), Entries{"OpenAudioCapture"});
}

TEST_F(Audio, BroadcastSendsItsListAtTheStartAndAfterEachChange) {
  ASSERT_EQ(STRAVO_BCOpenBroadcast(&handle), 0);
  for (const char* device : {"a", "AB", "A", "B"})
    EXPECT_EQ(STRAVO_BCAddDevice(handle, device, 1), 0);
  EXPECT_EQ(STRAVO_BCAddDevice(handle, "A", 1), 1);
  EXPECT_EQ(STRAVO_BCDelDevice(handle, "A", 2), 1);
  EXPECT_EQ(STRAVO_BCDelDevice(handle, "a", 1), 0);

  const auto server = StartTalking(kBroadcastStream);
  EXPECT_EQ(messages.All(), (Codes{-5, 0}));
  EXPECT_EQ(platform.media.AwaitRequest(kBroadcastStream).packet.body,
            Join({U32(4), Text("a", 32), Zeros(12)}));
  server->Send(
      Join({AudioFrameBytes(0, Zeros(5)), FrameBytes(kBroadcastStatusFrame, Zeros(39)),
            FrameBytes(kBroadcastStatusFrame, Bytes(40, 'x')), FrameBytes(kNoticeFrame, U32(6))}));
  messages.Await(3);
  EXPECT_TRUE(plugin.CallsOf("InputAudioData").empty());

  STRAVO_BCAddDevice(handle, "A", 10);
  EXPECT_EQ(AwaitFrames(*server, kBroadcastListFrame, 2),
            (std::vector{
                Join({U32(3), Listed("A", 1), Listed("AB", 1), Listed("B", 1)}),
                Join({U32(4), Listed("A", 1), Listed("A", 10), Listed("AB", 1), Listed("B", 1)})}));
}

TEST_F(Audio, TheLongestBroadcastListArrivesWhole) {
  STRAVO_BCOpenBroadcast(&handle);
  Bytes expected = U32(1489);
  for (int channel = 1000; channel < 1000 + 1489; ++channel) {
    ASSERT_EQ(STRAVO_BCAddDevice(handle, "CAR", channel), 0);
    Append(expected, Listed("CAR", channel));
  }
  EXPECT_EQ(STRAVO_BCAddDevice(handle, "CAR", 0), 1);
  EXPECT_TRUE(AwaitFrames(*StartTalking(kBroadcastStream), kBroadcastListFrame, 1) ==
              std::vector(1, expected));
}

}  // namespace
}  // namespace test
