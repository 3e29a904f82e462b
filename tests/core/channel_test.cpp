#include "tests/core/test_channels.h"

namespace test {
namespace {

using namespace sim;
using DataRecv = ChannelFixture;
using DirRecv = ChannelFixture;

const std::string kSessionOnWire = std::string(kSession).substr(0, 32);

TEST_F(DataRecv, LooksUpConnectsAndReceivesHoweverTcpCutsTheStream) {
  const Bytes longest = Noise(10240 - 16);
  platform_.data.OnRequest(kConfigStream, [&](const Packet& request, Connection& connection) {
    connection.SendInPieces(Join({Answer(request), DataFrameBytes(7, 16, Text("one"))}), 13);
    connection.SendInPieces(
        Join({FrameBytes(kKeepAliveFrame), FrameBytes(kDataFrame, Zeros(7)),
              FrameBytes(kStatusFrame, Zeros(3)), DataFrameBytes(8, 2, longest),
              DataFrameBytes(9, 2, longest), FrameBytes(kEndFrame), FrameBytes(kEndFrame)}),
        5840);
  });
  ASSERT_TRUE(data_.Start());

  const Bytes block = Join({U32(4), Text("CAR1", 32), Zeros(328)});
  EXPECT_EQ(platform_.directory.AwaitRequest(kDataLookup).packet,
            (Packet{3, 1, Join({U32(2), block}), kSessionOnWire}));
  const auto request = platform_.data.AwaitRequest(kConfigStream);
  EXPECT_EQ(request.packet, (Packet{3, 5, block, kSessionOnWire}));

  ASSERT_TRUE(request.connection->AwaitOver());
  EXPECT_EQ(messages_.All(), (Messages{{3, 0}}));
  EXPECT_EQ(data_.frames.All(),
            (std::vector{Join({U32(7), U32(16), Text("one")}), Join({U32(8), U32(2), longest}),
                         Join({U32(9), U32(2), longest})}));
}

TEST_F(DataRecv, StaysHeldUntilStoppedAndThenStartsAgain) {
  platform_.data.AnswerRequest(kConfigStream, 0, {}, FrameBytes(kEndFrame));
  EXPECT_FALSE(data_.Stop());
  for (std::size_t run = 1; run <= 2; ++run) {
    EXPECT_TRUE(data_.Start());
    EXPECT_EQ(messages_.Await(run), Messages(run, {3, 0}));
    const auto connection = platform_.data.AwaitRequest(kConfigStream, run - 1).connection;
    ASSERT_TRUE(connection->AwaitOver());
    EXPECT_EQ(connection->frames().All().back(), Frame{kStopFrame});
    EXPECT_FALSE(data_.Start());
    EXPECT_TRUE(data_.Stop());
  }
}

TEST_F(DataRecv, ReportsHowTheStreamFailed) {
  const struct {
    const char* name;
    std::uint8_t result;
    Bytes stream;
    bool close;
    std::uint32_t error;
    int rounds;
  } cases[] = {
      {"refused", 9, {}, false, 9, 1},
      {"status", 0, FrameBytes(kStatusFrame, U32(31)), false, 31, 1},
      {"asked to reconnect", 0, FrameBytes(kStatusFrame, U32(26)), false, 26, 2},
      {"closed", 0, DataFrameBytes(0, 2, Text("x")), true, 110, 2},
      {"frame that can never fit", 0, DataFrameBytes(0, 2, Zeros(10225)), false, 110, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform_.data.OnRequest(kConfigStream, [c](const Packet& request, Connection& connection) {
      connection.Send(Join({Answer(request, c.result), c.stream}));
      if (c.close) connection.Close();
    });
    data_.Start();
    EXPECT_EQ(messages_.Await(1), (Messages{{1, c.error}}));
    data_.Stop();
    EXPECT_EQ(data_.rounds.exchange(0), c.rounds);
    messages_.Clear();
  }
}

TEST_F(DataRecv, RepeatsALookupWhoseAnswerLacksItsRecord) {
  platform_.directory.AnswerDatagram(kDataLookup, 0,
                                     Slice(Encode(platform_.data.Address()), 0, 203));
  data_.Start();
  EXPECT_EQ(messages_.Await(1), (Messages{{1, 101}}));
  EXPECT_EQ(platform_.directory.Requests(kDataLookup).size(), 2u);
}

TEST_F(DataRecv, WalksTheAddressListToOneThatConnects) {
  const ServerAddress address{"127.0.0.2", platform_.data.port(), "127.0.0.3", "localhost"};
  platform_.directory.AnswerDatagram(kDataLookup, 0, Encode(address));
  platform_.data.AnswerRequest(kConfigStream, 0, {}, FrameBytes(kEndFrame));
  data_.Start();
  EXPECT_EQ(messages_.Await(1), (Messages{{3, 0}}));
}

TEST_F(DirRecv, AsksTheServerItselfOrTheOneLookedUp) {
  const Bytes results = Join({DataFrameBytes(1, 4, Text("row")), FrameBytes(kEndFrame)});
  platform_.directory.AnswerRequest(kQuery, 0, {}, results);
  platform_.query.AnswerRequest(kQuery, 0, {}, results);
  const Packet expected{4, 3, Text("what"), kSessionOnWire};

  query_.Start();
  EXPECT_EQ(messages_.Await(1), (Messages{{3, 0}}));
  EXPECT_EQ(platform_.directory.AwaitRequest(kQuery).packet, expected);
  EXPECT_TRUE(platform_.directory.Requests(kQueryLookup).empty());

  query_.Stop();
  query_.EnableLookup();
  query_.Start();
  EXPECT_EQ(messages_.Await(2), Messages(2, {3, 0}));
  EXPECT_EQ(platform_.directory.AwaitRequest(kQueryLookup).packet,
            (Packet{3, 18, Join({U32(4), Zeros(364)}), kSessionOnWire}));
  EXPECT_EQ(platform_.query.AwaitRequest(kQuery).packet, expected);
  EXPECT_EQ(query_.frames.All(), std::vector(2, Join({U32(1), U32(4), Text("row")})));
}

TEST_F(DirRecv, TriesTwiceOnlyWhereThatMayHelp) {
  const struct {
    Packet answer;
    std::uint32_t error;
    std::size_t tries;
  } cases[] = {
      {{.type = 4, .command = 4, .result = 5}, 5, 1},
      {{.type = 4, .command = 4, .result = 107}, 107, 2},
      {{.type = 4, .command = 5}, 101, 2},
      {{.type = 4, .command = 4}, 110, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    platform_.directory.OnRequest(kQuery, [c](const Packet&, Connection& connection) {
      connection.Send(Encode(c.answer));
      connection.Close();
    });
    const std::size_t before = platform_.directory.Requests(kQuery).size();
    query_.Start();
    EXPECT_EQ(messages_.Await(1), (Messages{{1, c.error}}));
    query_.Stop();
    EXPECT_EQ(platform_.directory.Requests(kQuery).size() - before, c.tries);
    messages_.Clear();
  }
}

}  // namespace
}  // namespace test
