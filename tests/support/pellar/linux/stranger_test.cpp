#include "tests/support/pellar/fixture.h"

namespace test {
namespace {

using namespace sim;
using PellarUdp = PellarFixture;

TEST_F(PellarUdp, DropsDatagramsFromAnAddressUntilItHasSentThere) {
  Link& link = OpenUdp();
  const Peer endpoint = Introduce(link);
  const Socket stranger = Socket::BindUdp("127.0.0.2");
  stranger.SendTo(endpoint, Text("forged"));
  udpServer_.SendTo(endpoint, Text("true"));
  EXPECT_EQ(link.received.Await(1), std::vector<Bytes>{Text("true")});

  sockaddr_in second = LoopbackAddress(stranger.Port());
  second.sin_addr.s_addr = inet_addr("127.0.0.2");
  link.Send(Text("request"), second);
  stranger.SendTo(endpoint, Text("asked"));
  udpServer_.SendTo(endpoint, Text("still"));
  EXPECT_EQ(link.received.Await(3), (std::vector{Text("true"), Text("asked"), Text("still")}));
}

}  // namespace
}  // namespace test
