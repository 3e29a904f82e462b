/*
 * Checks on a manual clock when the status poller sends its requests: five minutes after a good
 * reply, two seconds after a failed one, and not at all without devices. The tests count the
 * requests at the directory just before and at the expected moment.
 */
#include "tests/harness/manual_clock.h"
#include "tests/platform/status_fixture.h"

namespace test {
namespace {

using namespace sim;

class TimedStatus : public StatusFixture {
 protected:
  std::size_t Polls() const { return platform_.directory.Requests(kVehicleStatus).size(); }

  // The poller looks at the time every two seconds.
  void ExpectNextPollAfter(std::uint32_t ms) {
    Settle();
    const std::size_t earlier = Polls();
    // For 300000 ms the steps are 298000, 1999 and 1: no poll may come before the last, and
    // exactly one with it. For 2000 the first step is 0.
    Elapse(ms - 2000);
    Elapse(1999);
    EXPECT_EQ(Polls(), earlier);
    Elapse(1);
    EXPECT_EQ(Polls(), earlier + 1);
  }
};

TEST_F(TimedStatus, PollsOnceItHasDevicesAndThenEveryFiveMinutesWithOrWithoutACallback) {
  Start(kCars, -1);
  Elapse(2000);
  EXPECT_EQ(platform_.directory.connections().Count(), 0u);

  KELPRA_VSSetStatusDevice(poller_, kCars, 2);
  ExpectNextPollAfter(2000);
  // The new list does not bring the next poll forward; it is used when that poll falls due,
  // without a restart.
  KELPRA_VSSetStatusDevice(poller_, kCars + 1, 1);
  KELPRA_VSSetStatusCB(poller_, nullptr, nullptr);
  ExpectNextPollAfter(300000);
  EXPECT_EQ(platform_.directory.AwaitRequest(kVehicleStatus, 1).packet.body,
            Join({U32(1), U32(0), Text("CAR2", 32)}));
  ExpectNextPollAfter(300000);
  // Just the first poll was reported. The two after it ran without a callback.
  EXPECT_EQ(statuses_.Count(), 1u);
}

TEST_F(TimedStatus, AFailedPollIsSilentAndRepeatedAfterTwoSeconds) {
  Server& server = platform_.directory;
  // One byte short of two records, which makes the whole reply a failure.
  server.AnswerRequest(kVehicleStatus, 0, Zeros(2 * 104 - 1));
  Start(kCars, 2);
  Settle();
  server.OnRequest(kVehicleStatus, [](const Packet&, Connection& client) { client.Reset(); });
  ExpectNextPollAfter(2000);
  server.OnRequest(kVehicleStatus, {});
  ExpectNextPollAfter(2000);
  // The unanswered request gives up within this time, and the usual two seconds run from then on.
  Elapse(30000);
  EXPECT_EQ(statuses_.Count(), 0u);

  server.AnswerRequest(kVehicleStatus, 0, Zeros(2 * 104));
  ExpectNextPollAfter(2000);
  EXPECT_EQ(statuses_.Count(), 1u);
  ExpectNextPollAfter(300000);
  // Failed, abandoned and successful polls alike must leave no connection open.
  for (const auto& connection : server.connections().All()) EXPECT_TRUE(connection->AwaitOver());
}

}  // namespace
}  // namespace test
