// The base of the media objects and its plain session, through an object that only takes notes.
#include <atomic>
#include <optional>

#include "media/object/io_base.h"
#include "tests/harness/manual_clock.h"
#include "tests/media/media_fixture.h"

namespace test {
namespace {

using namespace sim;

// Runs the base class of the media objects against simulated directory and media servers. Listener
// notes each frame it is given and, on two frame types, reconnects or restarts itself from within
// the callback. MediaStream::Start puts a new Listener in place and journals its message codes,
// while Served gives the server's end of a request's connection, for sending bytes and reading
// what the object sent. A manual clock decides when keep-alives, retries and time-outs fall due.
constexpr Route kAudioStream{3, 3, 2};

class Listener final : public media::CIOBase {
 public:
  explicit Listener(bool autoRestart)
      : CIOBase({.requestKind = media::MEDIA_REQ_AUDIO, .autoRestart = autoRestart}) {}
  // Has to stop in this destructor: afterwards the journal and the overrides that the base calls
  // are gone.
  ~Listener() override { Stop(); }

  using CIOBase::Start;

  Journal<Frame> frames;
  std::atomic<std::uint32_t> codec = 0;

 private:
  void OnStreamStart() override { codec = audioCodec(); }
  void OnStreaming() override { SendKeepAlive(); }
  void OnRecvPack(const core::StreamFrame& frame) override {
    frames.Add({frame.type, {frame.payload.begin(), frame.payload.end()}});
    // The frame is noted before the object leaves its connection, so a test finds it in the
    // journal. Reconnect goes back to the media server without a new lookup, while Restart waits
    // and begins with the directory again.
    if (frame.type == core::STREAM_TYPE_END) Reconnect();
    if (frame.type == core::STREAM_TYPE_STATUS) Restart();
  }
};

class MediaStream : public MediaTest {
 protected:
  using Frames = std::vector<Frame>;

  void Start(bool autoRestart = true) {
    // Destroys the listener of an earlier call first, which stops it. Clearing `messages` only
    // after that keeps its last codes out of the new run.
    listener_.emplace(autoRestart);
    messages.Clear();
    listener_->SetDevice("CAR1", 2, 1);
    listener_->SetMsgCallBack(&messages, CodeMessages::Record);
    EXPECT_TRUE(listener_->Start());
  }

  // The index counts requests over the whole test, across reconnects and new listeners.
  Connection& Served(std::size_t index = 0) {
    return *platform.media.AwaitRequest(kAudioStream, index).connection;
  }

  std::optional<Listener> listener_;
};

TEST_F(MediaStream, AsksTakesACutAnswerKeepsAliveAndSaysStop) {
  // The number behind the address arrives as the audio codec, 9 in the check below.
  platform.directory.AnswerDatagram(kMediaLookup, 0,
                                    Join({Encode(platform.media.Address()), U32(9)}));
  platform.media.OnRequest(kAudioStream, [](const Packet& request, Connection& connection) {
    // Pieces of five bytes split both the answer and the frame, so the object has to put them
    // together.
    connection.SendInPieces(Join({Answer(request, 2), FrameBytes(kAudioFrame, Noise(20))}), 5);
  });
  Start();
  EXPECT_EQ(listener_->frames.Await(1), (Frames{{kAudioFrame, Noise(20)}}));
  EXPECT_EQ(messages.All(), Codes{-5});
  EXPECT_EQ(listener_->codec, 9u);
  const Bytes body = Join({U32(2), Text("CAR1", 32), U32(2), U32(1), Zeros(4)});
  EXPECT_EQ(platform.media.AwaitRequest(kAudioStream).packet, (Packet{3, 3, body, kSession, 1}));

  Elapse(4999);
  EXPECT_EQ(Served().frames().Count(), 0u);
  Elapse(1);
  listener_->Stop();
  EXPECT_TRUE(Served().AwaitOver());
  EXPECT_EQ(Served().frames().All(), (Frames{{kKeepAliveFrame}, {kStopFrame}}));
}

TEST_F(MediaStream, AnswersAndNoticesBecomeMessages) {
  const auto answer = [](std::uint8_t result) { return Answer({3, 3}, result); };
  const auto notice = [](std::uint32_t code) { return FrameBytes(kNoticeFrame, U32(code)); };
  // A refused answer ends the matter, so the notice behind it adds no code. A notice of three
  // bytes is too short for its number and is passed over. A data frame with 10232 bytes of payload
  // is accepted, but one with 10233 ends the stream with -4, and the notice after it is not read.
  const std::pair<Bytes, Codes> cases[] = {
      {Join({answer(3), notice(0)}), {-9}},
      {answer(5), {-14}},
      {answer(1), {-11}},
      {Text("HT"), {-4}},
      {Join({answer(0), notice(0), notice(6), FrameBytes(kNoticeFrame, Zeros(3)), notice(7),
             notice(8)}),
       {-5, 0, -13, -15, -6}},
      {Join({answer(0), FrameBytes(kDataFrame, Zeros(10232)), notice(6),
             FrameBytes(kDataFrame, Zeros(10233)), notice(7)}),
       {-5, -13, -4}},
  };
  for (std::size_t index = 0; const auto& [bytes, codes] : cases) {
    Start();
    Served(index++).Send(bytes);
    messages.Await(codes.size());
    // Waits beyond the expected number of codes, so that a surplus one fails the comparison too.
    Settle();
    EXPECT_EQ(messages.All(), codes);
  }
}

TEST_F(MediaStream, TheRateCountsWholeKilobytesOfTheStreamBehindTheAnswer) {
  platform.media.AnswerRequest(kAudioStream, 0);
  Start();
  messages.Await(1);
  // With the 48 bytes of the answer these would make a kilobyte.
  Served().Send(FrameBytes(kAudioFrame, Zeros(992)));
  listener_->frames.Await(1);
  Elapse(1000);
  EXPECT_EQ(listener_->GetFlowRate(), 0u);

  Served().Send(FrameBytes(kAudioFrame, Zeros(2040)));
  listener_->frames.Await(2);
  // Takes the clock to 2999 ms in all, where the rate of 2 still stands.
  Elapse(1999);
  EXPECT_EQ(listener_->GetFlowRate(), 2u);
}

TEST_F(MediaStream, WithoutAutoRestartAFailureIsTheEnd) {
  Start(false);
  Elapse(10000);
  Elapse(60000, 10000);
  EXPECT_EQ(messages.All(), Codes{-4});
  EXPECT_EQ(platform.directory.Requests(kMediaLookup).size(), 1u);
  // After the failure the object still counts as started: it refuses another Start until Stop,
  // which succeeds.
  EXPECT_FALSE(listener_->Start());
  EXPECT_TRUE(listener_->Stop());
}

TEST_F(MediaStream, ReconnectAndRestartLeaveTheOldConnectionAndItsFramesBehind) {
  platform.media.AnswerRequest(kAudioStream, 0);
  // A whole frame and the first 20 bytes of another. Neither may turn up once the object has left
  // the connection they came on.
  const Bytes stale =
      Join({FrameBytes(kAudioFrame), Slice(FrameBytes(kAudioFrame, Zeros(50)), 0, 20)});
  Start();
  messages.Await(1);
  Served(0).Send(Join({FrameBytes(kEndFrame), stale}));
  messages.Await(2);
  EXPECT_EQ(platform.directory.Requests(kMediaLookup).size(), 1u);

  Served(1).Send(Join({FrameBytes(kStatusFrame), stale}));
  // Restart holds off for 5000 ms, whereas the Reconnect above needed no movement of the clock.
  Elapse(4999);
  EXPECT_EQ(platform.directory.Requests(kMediaLookup).size(), 1u);
  Elapse(1);
  EXPECT_EQ(messages.Await(3), (Codes{-5, -5, -5}));
  // The sequence runs on over reconnect and restart, so the third request carries 3.
  EXPECT_EQ(platform.media.AwaitRequest(kAudioStream, 2).packet.sequence, 3);
  EXPECT_EQ(listener_->frames.All(), (Frames{{kEndFrame}, {kStatusFrame}}));
  for (const int old : {0, 1}) {
    EXPECT_TRUE(Served(old).AwaitOver());
    EXPECT_EQ(Served(old).frames().All(), Frames{{kStopFrame}});
  }
}

TEST_F(MediaStream, TheManagerDeletesSessionsOnlyOnceTheyAreReleased) {
  struct Watched final : media::CIOBase {
    // Starting here still reaches the override below, since in the constructor's body the object
    // is already a Watched.
    Watched() : CIOBase({media::MEDIA_REQ_AUDIO}) { Start(); }
    std::shared_ptr<media::CSessMedia> CreateSession() override {
      const auto made = CIOBase::CreateSession();
      watched = made;
      return made;
    }
    // Weak, because a shared pointer would itself keep the session from being deleted.
    std::weak_ptr<media::CSessMedia> watched;
  } object;
  Elapse(5000);
  EXPECT_FALSE(object.watched.expired());
  object.Stop();
  // Stop only releases the session. It is deleted once the clock has moved on.
  Elapse(5000);
  EXPECT_TRUE(object.watched.expired());
}

}  // namespace
}  // namespace test
