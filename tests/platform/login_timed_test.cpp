#include "tests/harness/manual_clock.h"
#include "tests/platform/fixture.h"

namespace test {
namespace {

using namespace sim;
using Codes = std::vector<int>;

class TimedLogin : public KelpraFixture {
 protected:
  std::size_t Logins() const { return directory_.Requests(kLogin).size(); }
  Peer Client() const { return directory_.Requests(kLogin).back().peer; }

  void ExpectNextLoginAfter(std::uint32_t ms) {
    Settle();
    const std::size_t earlier = Logins();
    Elapse(ms - 1);
    EXPECT_EQ(Logins(), earlier);
    Elapse(1);
    EXPECT_EQ(Logins(), earlier + 1);
  }

  void ExpectNoMoreLogins() {
    Settle();
    const std::size_t earlier = Logins();
    Elapse(120000, 40000);
    EXPECT_EQ(Logins(), earlier);
  }

  Server& directory_ = platform_.directory;
  Socket stranger_ = Socket::BindUdp("127.0.0.9");
};

TEST_F(TimedLogin, ASilentServerIsAskedThreeTimesAndStrangersChangeNothing) {
  directory_.OnDatagram(kLogin, [this](const Packet& request, const Peer& peer) {
    const Socket stranger = Socket::BindUdp("127.0.0.9");
    stranger.SendTo(peer, Answer(request, 8, RedirectBody("stolen", platform_.data.Address())));
    stranger.SendTo(peer, Answer(request, 0, LoginBody("forged")));
    for (int i = 0; i < 3; ++i) stranger.SendTo(peer, Noise(10));
  });
  StartLogin(directory_);
  ExpectNextLoginAfter(5000);
  ExpectNextLoginAfter(5000);
  Elapse(4999);
  EXPECT_EQ(loginCodes_.Count(), 0u);
  Elapse(1);
  EXPECT_EQ(loginCodes_.All(), Codes{1});
  ExpectNoMoreLogins();
  EXPECT_EQ(Logins(), 3u);
  EXPECT_TRUE(platform_.data.Requests(kLogin).empty());
}

TEST_F(TimedLogin, KeepsAliveUntilTheServerFallsSilentAndThenKeepsTrying) {
  ASSERT_EQ(LogIn(directory_), 0);
  Elapse(9999);
  EXPECT_TRUE(directory_.Requests(kKeepAlive).empty());
  Elapse(1);
  Elapse(30000, 10000);
  const auto keepAlives = directory_.Requests(kKeepAlive);
  ASSERT_EQ(keepAlives.size(), 4u);
  EXPECT_EQ(keepAlives[3].packet, (Packet{1, 5, {}, kSession, 5}));

  // Anything from the server's address is a sign of life, and nothing from another.
  directory_.OnDatagram(kKeepAlive, {});
  directory_.AnswerDatagram(kLogin, 2);
  Elapse(5000);
  Socket::BindUdp("127.0.0.1").SendTo(Client(), Noise(5));
  Elapse(20000);
  stranger_.SendTo(Client(), Encode(Packet{1, 7}));
  ExpectNextLoginAfter(10000);
  EXPECT_EQ(loginCodes_.All(), (Codes{0, 2, 4}));
  EXPECT_EQ(directory_.Requests(kLogin).back().packet.session, kSession);

  ExpectNextLoginAfter(10000);
  ServeLogin(platform_, "second");
  ExpectNextLoginAfter(10000);
  EXPECT_EQ(loginCodes_.All(), (Codes{0, 2, 4, 4, 0}));
}

TEST_F(TimedLogin, ADroppedLoginIsMadeAgainUntilResult4OrALogOff) {
  ASSERT_EQ(LogIn(directory_), 0);
  directory_.AnswerDatagram(kLogin, 4);
  Elapse(3000);
  directory_.SendTo(Client(), Encode(Packet{1, 6}));
  ExpectNextLoginAfter(7000);
  ExpectNoMoreLogins();
  EXPECT_TRUE(directory_.Requests({1, 7}).empty());

  ServeLogin(platform_, kSession);
  ASSERT_EQ(LogIn(directory_), 0);
  directory_.SendTo(Client(), Encode(Packet{1, 11}));
  ExpectNoMoreLogins();
  EXPECT_EQ(loginCodes_.All(), (Codes{0, 1, 6, 0, 8}));
}

class TimedRedirect : public TimedLogin {
 protected:
  TimedRedirect() { directory_.AnswerDatagram(kLogin, 8, redirect_); }

  Server first_{"127.0.0.2"};
  Server second_{"127.0.0.3", first_.port()};
  const Bytes redirect_ =
      RedirectBody("ticket", {"127.0.0.2", first_.port(), "127.0.0.3", "127.0.0.2"});
};

TEST_F(TimedRedirect, TriesTheNextAddressWhenTheFirstIsSilent) {
  StartLogin(directory_);
  Elapse(15000, 5000);
  EXPECT_EQ(loginCodes_.Count(), 0u);
  Elapse(5000);
  EXPECT_EQ(loginCodes_.All(), Codes{1});
  EXPECT_EQ(first_.Requests(kLogin).size(), 1u);
  EXPECT_EQ(second_.Requests(kLogin).size(), 3u);

  // Once the second has answered, even the configured server is a stranger.
  second_.AnswerDatagram(kLogin, 0, LoginBody("final"));
  StartLogin(directory_);
  Elapse(5000);
  directory_.SendTo(Client(), Encode(Packet{1, 7}));
  Elapse(10000);
  EXPECT_EQ(loginCodes_.All(), (Codes{1, 0}));
  EXPECT_EQ(second_.AwaitRequest(kKeepAlive).packet.session, "final");
}

TEST_F(TimedRedirect, ACircleOfRedirectsEndsInAFailure) {
  second_.AnswerDatagram(kLogin, 8, redirect_);
  StartLogin(directory_);
  Elapse(40000, 5000);
  EXPECT_EQ(loginCodes_.All(), Codes{1});
}

}  // namespace
}  // namespace test
