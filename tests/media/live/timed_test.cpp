// The time-outs of live video, and its recovery from each failure.
#include <filesystem>

#include "tests/harness/manual_clock.h"
#include "tests/media/live/live_fixture.h"

namespace test {
namespace {

using namespace sim;

// Tests time-outs by moving a manual clock, so that waits of seconds or minutes take next to no
// real time. ExpectMessageAfter stops one millisecond short of the limit, then takes the last step
// and clears the journal, so that calls can be chained with each measuring from the message
// before. The last test uses OpenDescriptors to compare the process's descriptors after few and
// many rounds.
class LiveTimed : public LiveTest {
 protected:
  // For 5000 this checks at 4999 and again at 5000. `messages` must be empty on entry and `ms` at
  // least 1, as `ms - 1` is unsigned.
  void ExpectMessageAfter(std::uint32_t ms, int code) {
    Elapse(ms - 1);
    EXPECT_EQ(messages.Count(), 0u);
    Elapse(1);
    EXPECT_EQ(messages.Await(1), Codes{code});
    messages.Clear();
  }

  static std::ptrdiff_t OpenDescriptors() {
    // Lets pending work finish first. The count includes the descriptor of the directory listing
    // itself, so only differences between two counts mean anything.
    Settle();
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
  }
};

TEST_F(LiveTimed, ASilentDirectoryIsAskedAgainAndAgain) {
  // The answer is a proper one but comes from another address than the directory's, so it must not
  // count.
  platform.directory.OnDatagram(kMediaLookup, [&](const Packet& request, const Peer& peer) {
    Socket::BindUdp("127.0.0.2").SendTo(peer, Answer(request, 0, Encode(platform.media.Address())));
  });
  STRAVO_StartRealPlay(live, nullptr);
  ExpectMessageAfter(5000, -1);

  // An answer that comes too late does not count either.
  const auto first = platform.directory.AwaitRequest(kMediaLookup);
  platform.directory.SendTo(first.peer, Answer(first.packet, 0, Encode(platform.media.Address())));
  platform.AnswerLookups();
  // Each round builds its lookup afresh, so the next one carries this session and a new sequence
  // number.
  STRAVO_SetSession("SESSION-2");
  ExpectMessageAfter(5000, 0);
  const Packet second = platform.directory.AwaitRequest(kMediaLookup, 1).packet;
  EXPECT_EQ(second.sequence, 2);
  EXPECT_EQ(second.session, "SESSION-2");
}

TEST_F(LiveTimed, AServerThatNeverAnswersPlayIsGivenUp) {
  Script([](auto& request) {
    // Empty bytes leave PLAY unanswered, while the requests before it succeed.
    return request.Method() == "PLAY" ? Bytes() : UsualRtspAnswer(request);
  });
  STRAVO_StartRealPlay(live, nullptr);
  ExpectMessageAfter(10000, -4);
  EXPECT_TRUE(platform.media.connections().Await(1).at(0)->AwaitOver());
  EXPECT_EQ(requests.Count(), kHandshakeRequests);

  Serve({.passes = 1});
  ExpectMessageAfter(5000, 0);
  // Ten minutes without a message or request: the 10000 ms limit for PLAY no longer applies once
  // it has been answered.
  Elapse(600000, 60000);
  EXPECT_EQ(messages.Count(), 0u);
  EXPECT_EQ(requests.Count(), 2 * kHandshakeRequests);
}

TEST_F(LiveTimed, AServerThatIsDownIsReportedOnceARound) {
  platform.media.Stop();
  STRAVO_StartRealPlay(live, nullptr);
  EXPECT_EQ(messages.Await(1), Codes{-4});
  messages.Clear();
  ExpectMessageAfter(5000, -4);
}

TEST_F(LiveTimed, AfterALostConnectionEverythingStartsAfresh) {
  STRAVO_PlaySound(live, 1);
  const auto first = Play();
  AwaitFields("OpenAudio", 1);
  // Ends with seven bytes of a frame, a remainder that must not be joined to the data of the next
  // connection.
  first->Send(Join({KeyFrame(), PlainFrame(), KeyFrame(), Slice(PlainFrame(), 0, 7)}));
  frames.Await(2);
  first->Reset();
  EXPECT_EQ(messages.Await(2), (Codes{0, -4}));
  EXPECT_EQ(STRAVO_PtzCtrl(live, 1, 2, 3), 1);

  messages.Clear();
  requests.Clear();
  ExpectMessageAfter(5000, 0);
  EXPECT_EQ(AwaitFields("CSeq", 6), (Texts{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(AwaitFields("Session", 3).size(), 3u);
  // Sound was switched on once, before the first connection, and is opened again for the second
  // without another call.
  EXPECT_EQ(AwaitFields("OpenAudio", 1), Texts{"1"});

  frames.Clear();
  platform.media.connections().All().at(1)->Send(Join({PlainFrame(), KeyFrame(), PlainFrame()}));
  // The first frame to arrive is the key frame, second of the three sent. The plain frame ahead of
  // it is dropped, as on any fresh start.
  EXPECT_EQ(frames.Await(2).at(0).stamp, stamp - 1);
}

TEST_F(LiveTimed, StartingAndStoppingPilesUpNoDescriptors) {
  const auto churn = [&](int rounds) {
    for (int round = 0; round < rounds; ++round) {
      const auto connection = Play();
      STRAVO_StopRealPlay(live);
      connection->AwaitOver();
    }
    return OpenDescriptors();
  };
  // The pool may open some of its own with its first connection.
  const auto before = churn(1);
  EXPECT_EQ(churn(30), before);
}

}  // namespace
}  // namespace test
