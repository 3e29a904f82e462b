#include "tests/support/pellar/fixture.h"

namespace test {
namespace {

using namespace sim;
using PellarUdp = PellarFixture;

TEST_F(PellarUdp, DeliversWholeDatagramsFromAnyPortOfAnAddressItHasAsked) {
  Link& link = OpenUdp();
  const Peer endpoint = Introduce(link);
  const Socket otherPort = Socket::BindUdp("127.0.0.1");
  std::vector<Bytes> sent;
  for (const std::size_t size : {1, 0, 2, 65507, 256}) {
    otherPort.SendTo(endpoint, sent.emplace_back(Noise(size)));
    ASSERT_TRUE(link.received.Await(sent.size()) == sent) << size;
  }
  EXPECT_EQ(PELLAR_CloseUdpListen(link.handle), 0);
  EXPECT_EQ(link.events.Await(1), Link::Events{"freed"});
}

TEST_F(PellarUdp, SurvivesDatagramsThatAreRefusedOrCannotBeSent) {
  Link& link = OpenUdp();
  const std::uint16_t closedPort = Socket::BindUdp("127.0.0.1").Port();
  EXPECT_TRUE(link.Send(Text("refused"), LoopbackAddress(closedPort)));
  link.Send(Text("no port"), LoopbackAddress(0));
  udpServer_.SendTo(Introduce(link), Text("answer"));
  EXPECT_EQ(link.received.Await(1), std::vector<Bytes>{Text("answer")});
  EXPECT_EQ(link.events.Count(), 0u);
}

}  // namespace
}  // namespace test
