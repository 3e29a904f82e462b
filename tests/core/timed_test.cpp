#include "core/channel/flow_meter.h"
#include "tests/core/test_channels.h"
#include "tests/harness/manual_clock.h"

namespace test {
namespace {

using namespace sim;

class Timed : public ChannelFixture {
 protected:
  void ExpectFailureAfter(std::uint32_t ms, std::uint32_t error) {
    Elapse(ms - 1);
    EXPECT_EQ(messages_.Count(), 0u);
    Elapse(1);
    EXPECT_EQ(messages_.Await(1), (Messages{{1, error}}));
  }
};

TEST_F(Timed, ASilentDirectoryIsAskedTwice) {
  platform_.directory.OnDatagram(kDataLookup, {});
  data_.Start();
  Elapse(10000);
  Elapse(499);
  EXPECT_EQ(platform_.directory.Requests(kDataLookup).size(), 1u);
  Elapse(1);
  EXPECT_EQ(platform_.directory.Requests(kDataLookup).size(), 2u);
  ExpectFailureAfter(10000, 101);
}

// Here and not with the other lookups, because Wine sends every loopback datagram from 127.0.0.1.
TEST_F(Timed, TakesALookupAnswerOnlyFromTheAddressAsked) {
  platform_.directory.OnDatagram(kDataLookup, [&](const Packet& request, const Peer& peer) {
    Socket::BindUdp("127.0.0.2").SendTo(peer, Answer(request, 66));
    Socket::BindUdp("127.0.0.1").SendTo(peer, Answer(request, 5));
  });
  data_.Start();
  EXPECT_EQ(messages_.Await(1), (Messages{{1, 5}}));
  EXPECT_EQ(platform_.directory.Requests(kDataLookup).size(), 1u);
}

TEST_F(Timed, HalfAnAnswerFailsTheRoundWithinOneTimeOut) {
  platform_.data.OnRequest(kConfigStream, [](const Packet& request, Connection& connection) {
    connection.Send(Slice(Answer(request), 0, 20));
  });
  data_.Start();
  Elapse(9000);
  platform_.data.AwaitRequest(kConfigStream).connection->Send(Zeros(1));
  platform_.data.AnswerRequest(kConfigStream, 107);
  Elapse(1000);
  Elapse(999);
  EXPECT_EQ(data_.rounds, 1);
  Elapse(1);
  EXPECT_EQ(data_.rounds, 2);
  ExpectFailureAfter(1000, 107);
}

TEST_F(Timed, DataChannelKeepsAliveAndGivesUpASilentServerTwice) {
  platform_.data.AnswerRequest(kConfigStream, 0);
  data_.Start();
  const auto connection = platform_.data.AwaitRequest(kConfigStream).connection;
  Elapse(11000, 1000);
  EXPECT_EQ(connection->frames().All(), std::vector(2, Frame{kKeepAliveFrame}));

  connection->Send(FrameBytes(kKeepAliveFrame));
  Elapse(59800);
  EXPECT_EQ(data_.rounds, 1);
  Elapse(200);
  EXPECT_EQ(data_.rounds, 2);
  Elapse(59800);
  ExpectFailureAfter(200, 110);
}

TEST_F(Timed, QueryWaitsForItsAnswerThenKeepsAliveAndGivesUp) {
  query_.Start();
  platform_.directory.AwaitRequest(kQuery);
  platform_.directory.AnswerRequest(kQuery, 0);
  Elapse(11999);
  EXPECT_EQ(platform_.directory.Requests(kQuery).size(), 1u);
  Elapse(1);
  const auto connection = platform_.directory.AwaitRequest(kQuery, 1).connection;
  Elapse(9000, 1000);
  EXPECT_EQ(connection->frames().All(), std::vector(3, Frame{kKeepAliveFrame}));
  Elapse(50800);
  ExpectFailureAfter(200, 110);
}

// The clock stands still, so a Stop that waited for any time-out would never return.
TEST_F(Timed, StopEndsEveryWaitWithoutAMessage) {
  const std::function<void()> states[] = {
      [&] { platform_.data.AnswerRequest(kConfigStream, 0); },
      [&] { platform_.data.AnswerRequest(kConfigStream, 107); },
      [&] { platform_.data.OnRequest(kConfigStream, {}); },
      [&] { platform_.directory.AnswerDatagram(kDataLookup, 0); },
      [&] { platform_.directory.OnDatagram(kDataLookup, {}); },
  };
  for (const auto& enter : states) {
    enter();
    data_.Start();
    Settle();
    EXPECT_TRUE(data_.Stop());
  }
  EXPECT_EQ(messages_.Count(), 0u);
}

TEST(FlowMeter, CountsWholeKilobytesOverWholeSeconds) {
  core::FlowMeter meter;
  meter.Add(2500);
  Elapse(999);
  meter.CalcFlowRate();
  EXPECT_EQ(meter.GetFlowRate(), 0u);
  Elapse(1000);
  meter.CalcFlowRate();
  EXPECT_EQ(meter.GetFlowRate(), 2u);
  meter.Add(9000);
  Elapse(2000);
  meter.CalcFlowRate();
  EXPECT_EQ(meter.GetFlowRate(), 4u);
}

}  // namespace
}  // namespace test
