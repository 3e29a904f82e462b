/*
 * Checks when commands are repeated, when they expire and who may answer them, by moving time on
 * with Elapse instead of waiting. A test sends its commands, lets time pass, and then counts the
 * requests at the server and the messages in the channel's journal. The number of sends is fixed
 * when a command is created, so KELPRA_SetRecntCount has to be called before the send that it
 * should affect.
 */
#include <sys/resource.h>

#include "tests/harness/manual_clock.h"
#include "tests/platform/command_cases.h"

namespace test {
namespace {

using namespace sim;

constexpr std::uint32_t kSweepMs = 2000;

using TimedCommands = CommandFixture;

TEST_F(TimedCommands, EachIsRepeatedUnlessSentOnceAndThenExpires) {
  const auto commands = CommandCases();
  for (const CommandCase& command : commands) ASSERT_EQ(command.send(nullptr, nullptr, nullptr), 0);
  const auto sentOnce = [](const CommandCase& command) { return command.Has(CommandCase::kOnce); };
  // Comparing the last packet with the first shows that a repeat keeps its sequence number and
  // body.
  const auto expectSends = [&](std::size_t count) {
    for (const CommandCase& command : commands) {
      const auto requests = directory_.Requests(command.route);
      ASSERT_EQ(requests.size(), sentOnce(command) ? 1 : count) << command.route.command;
      EXPECT_EQ(requests.back().packet, requests.front().packet);
    }
  };

  // Counted from the send, the repeat is absent at 4 s and there at 6 s. The first six reports
  // appear between 10 and 12 s, and the others are still pending at 16 s.
  Elapse(4000, kSweepMs);
  expectSends(1);
  Elapse(2000);
  expectSends(2);
  Elapse(4000, kSweepMs);
  EXPECT_EQ(channelMessages_.Count(), 0u);
  Elapse(2000);
  EXPECT_EQ(channelMessages_.Count(), 6u);
  Elapse(4000, kSweepMs);
  EXPECT_EQ(channelMessages_.Count(), 6u);
  Elapse(2000);
  expectSends(2);

  // An answer that comes too late changes nothing.
  Reply(directory_.AwaitRequest(kDelMarker));
  Elapse(20000, 10000);
  EXPECT_EQ(channelMessages_.Count(), 30u);
  for (const MCMessage* message : channelMessages_.All()) EXPECT_EQ(message->result, 101u);
}

TEST_F(TimedCommands, ACommandKeepsTheClampedCountOfItsCreation) {
  // Pairs of the count set and the sends expected. The setter returns the count as given, so the
  // clamping to 1 and 10 shows only in the sends.
  const std::pair<int, std::size_t> sendsOfCount[] = {{-3, 1}, {0, 1}, {5, 5}, {11, 10}};
  for (const auto& [count, sends] : sendsOfCount) {
    EXPECT_EQ(KELPRA_SetRecntCount(count), count);
    ASSERT_EQ(SendNumbered(count), 0);
  }
  // Ten sends 6 s apart end at 54 s, which leaves time for the last command to expire. All counts
  // were set before any time passed, so reading the count at resend time would give every command
  // ten sends.
  Elapse(72000, 6000);
  EXPECT_EQ(channelMessages_.Count(), 4u);
  for (const auto& [count, sends] : sendsOfCount) {
    EXPECT_EQ(directory_.Requests({6, 23, count}).size(), sends) << count;
  }
}

TEST_F(TimedCommands, AResendFollowsTheLoginAndOnlyThoseAskedMayAnswer) {
  for (std::uint32_t number : {1, 2}) ASSERT_EQ(SendNumbered(number), 0);
  const auto asked = directory_.AwaitRequests(kDelMarker, 2);
  Server other("127.0.0.2");
  other.AnswerDatagram(kLogin, 0, LoginBody("other"));
  ASSERT_EQ(LogIn(other), 0);
  // This server has not been asked yet, so its answer with 66 must be ignored.
  other.SendTo(asked[0].peer, Answer(asked[0].packet, 66));
  Elapse(6000, kSweepMs);
  EXPECT_EQ(channelMessages_.Count(), 0u);
  EXPECT_EQ(other.AwaitRequest({6, 23, 1}).packet, asked[0].packet);

  other.SendTo(asked[0].peer, Answer(asked[0].packet, 3));
  EXPECT_EQ(channelMessages_.At(0).result, 3u);
  // The first server's address is enough, even from another port and after the resend has gone
  // elsewhere.
  Socket::BindUdp("127.0.0.1").SendTo(asked[1].peer, Answer(asked[1].packet, 4));
  EXPECT_EQ(channelMessages_.At(1).result, 4u);
}

TEST_F(TimedCommands, AStoppedChannelCatchesUpOnceItIsStarted) {
  ServeCommands(platform_);
  KELPRA_MCStopWork();
  ASSERT_EQ(SendNumbered(1), 0);
  // Longer than the 6 s after which a running channel repeats, yet nothing goes out while it is
  // stopped.
  Elapse(8000);
  EXPECT_TRUE(directory_.Requests(kDelMarker).empty());
  ASSERT_EQ(KELPRA_MCStartWork(), 0);
  Elapse(kSweepMs);
  EXPECT_EQ(channelMessages_.At(0).result, 0u);
}

TEST_F(TimedCommands, ASequenceNumberIsNotUsedAgainWhileItIsPending) {
  // Given to the stopped channel, only the two that may be repeated ever go out.
  KELPRA_MCStopWork();
  for (std::uint32_t number : {1, 2}) ASSERT_EQ(SendNumbered(number), 0);
  KELPRA_SetRecntCount(1);
  // Brings the pending commands to 65536, one for each 16-bit sequence number, so the next send is
  // refused.
  for (int pending = 2; pending < 65536; ++pending) ASSERT_EQ(SendNumbered(0), 0);
  EXPECT_EQ(SendNumbered(3), 1);
  ASSERT_EQ(KELPRA_MCStartWork(), 0);
  Elapse(6000);
  const Server::Request oldest[] = {directory_.AwaitRequest({6, 23, 1}),
                                    directory_.AwaitRequest({6, 23, 2})};

  Reply(oldest[1]);
  EXPECT_EQ(channelMessages_.At(0).values[0], 2u);
  // The only free number is the one that command 2 gave back, so repeating the answer to command 2
  // now answers command 4.
  ASSERT_EQ(SendNumbered(4), 0);
  Reply(oldest[1]);
  Reply(oldest[0]);
  EXPECT_EQ(channelMessages_.At(1).values[0], 4u);
  EXPECT_EQ(channelMessages_.At(2).values[0], 1u);
}

TEST_F(TimedCommands, NeitherTheChannelNorTheLoginStartsWithoutASocket) {
  KELPRA_MCStopWork();
  // The sanitizers need a descriptor of their own to inspect an object, so read the port first.
  const auto port = directory_.port();
  rlimit usual;
  getrlimit(RLIMIT_NOFILE, &usual);
  // New descriptors must be below 3, where the standard streams sit, while open ones keep working.
  // Keeping the hard limit allows the usual one to be restored.
  const rlimit none{3, usual.rlim_max};
  setrlimit(RLIMIT_NOFILE, &none);
  const int started = KELPRA_MCStartWork();
  const int loggingIn = KELPRA_LoginDirSvr("127.0.0.1", port, "", "", "", 0);
  setrlimit(RLIMIT_NOFILE, &usual);
  // Checked only now, so that nothing but the two calls runs under the low limit.
  EXPECT_EQ(started, 1);
  EXPECT_EQ(loggingIn, 1);
  EXPECT_EQ(KELPRA_MCStartWork(), 0);
}

}  // namespace
}  // namespace test
