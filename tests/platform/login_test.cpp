#include "tests/platform/fixture.h"

namespace test {
namespace {

using namespace sim;
using Codes = std::vector<int>;

constexpr char kMd5OfAbc[] = "900150983cd24fb0d6963f7d28e17f72";
constexpr char kMd5OfNothing[] = "d41d8cd98f00b204e9800998ecf8427e";

Bytes LoginRequest(const std::string& name, const std::string& user, const std::string& hash) {
  return Join({Text("V3.0.1.2 120109", 64), Text(name, 32), Text(user, 32), Text(hash, 256), U32(1),
               Zeros(32)});
}

std::string Session(int size = 64) {
  std::string buffer(size + 1, '?');
  EXPECT_EQ(KELPRA_GetSession(buffer.data(), size), 0);
  EXPECT_EQ(buffer.back(), '?');
  buffer.pop_back();
  return buffer.erase(buffer.find_last_not_of('\0') + 1);
}

class Login : public KelpraFixture {
 protected:
  // To the client of the last login request.
  void SendToClient(const Bytes& datagram) {
    directory_.SendTo(directory_.Requests(kLogin).back().peer, datagram);
  }

  Server& directory_ = platform_.directory;
  const int port_ = directory_.port();
};

TEST_F(Login, SendsTheAccountAndLogsOutTwice) {
  const std::string session(40, 's');
  ServeLogin(platform_, session);
  ASSERT_EQ(LogIn(directory_), 0);
  EXPECT_EQ(directory_.AwaitRequest(kLogin).packet,
            (Packet{1, 1, LoginRequest("name", "user", kMd5OfAbc), "", 1}));
  EXPECT_EQ(Session(), session.substr(0, 39));
  EXPECT_EQ(Session(10), session.substr(0, 10));

  // A second login ends the first. It goes to a name, and has texts to cut and no password.
  const std::string text(200, 'x');
  ASSERT_EQ(KELPRA_LoginDirSvr("localhost", port_ + 0x10000, text.c_str(), text.c_str(), "", 0), 0);
  EXPECT_EQ(loginCodes_.Await(2), (Codes{0, 0}));
  const auto logouts = directory_.Requests(kLogout);
  ASSERT_EQ(logouts.size(), 2u);
  EXPECT_EQ(logouts[0].packet, (Packet{1, 3, {}, session.substr(0, 32), 2}));
  EXPECT_EQ(logouts[1].packet, (Packet{1, 3, {}, session.substr(0, 32), 3}));
  const std::string cut = text.substr(0, 31);
  EXPECT_EQ(directory_.AwaitRequest(kLogin, 1).packet,
            (Packet{1, 1, LoginRequest(cut, cut, ""), session.substr(0, 32), 4}));
}

TEST_F(Login, ReportsEachRefusal) {
  const std::pair<int, int> codeOfResult[] = {{1, 3}, {2, 4}, {3, 1},  {4, 6},  {5, 1},
                                              {6, 9}, {7, 1}, {9, 10}, {10, 1}, {255, 1}};
  for (const auto& [result, code] : codeOfResult) {
    directory_.AnswerDatagram(kLogin, result);
    EXPECT_EQ(LogIn(directory_), code) << result;
  }
  EXPECT_EQ(directory_.Requests(kLogin).size(), std::size(codeOfResult));
  EXPECT_TRUE(directory_.Requests(kLogout).empty());

  ASSERT_EQ(KELPRA_LoginDirSvr(nullptr, port_, nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(loginCodes_.Await(std::size(codeOfResult) + 1).back(), 1);
}

TEST_F(Login, ThreeUnusableAnswersEarnANewRequest) {
  directory_.OnDatagram(kLogin, [&](const Packet& request, const Peer& peer) {
    if (request.sequence == 2) return directory_.SendTo(peer, Answer(request, 0, LoginBody("ok")));
    directory_.SendTo(peer, Answer(request, 0, Slice(LoginBody("short"), 0, 43)));
    directory_.SendTo(peer, Answer(request, 8, Slice(RedirectBody("short", {}), 0, 247)));
    directory_.SendTo(peer, Encode(Packet{2, 2, LoginBody("other type")}));
  });
  EXPECT_EQ(LogIn(directory_), 0);
  EXPECT_EQ(Session(), "ok");
  EXPECT_EQ(directory_.AwaitRequest(kLogin, 1).packet.session, "");
}

TEST_F(Login, StaysWithTheServerThatARedirectNames) {
  Server other;
  other.AnswerDatagram(kLogin, 0, LoginBody("final"));
  directory_.AnswerDatagram(kLogin, 8, RedirectBody("ticket", other.Address()));
  ASSERT_EQ(LogIn(directory_), 0);
  EXPECT_EQ(other.AwaitRequest(kLogin).packet.session, "ticket");

  EXPECT_EQ(KELPRA_LogoutDirSvr(), 0);
  EXPECT_EQ(other.AwaitRequest(kLogout, 1).packet.session, "final");
  EXPECT_TRUE(directory_.Requests(kLogout).empty());

  directory_.AnswerDatagram(kLogin, 8, RedirectBody("again", directory_.Address()));
  EXPECT_EQ(LogIn(directory_), 1);
  EXPECT_EQ(directory_.Requests(kLogin).size(), 1u + 3u);
}

TEST_F(Login, AnswersTheNoticesThatLogOff) {
  const std::pair<std::uint16_t, int> codeOfNotice[] = {{7, 7}, {11, 8}, {15, 11}, {17, 12}};
  for (const auto& [notice, code] : codeOfNotice) {
    loginCodes_.Clear();
    ASSERT_EQ(LogIn(directory_), 0);
    SendToClient(Encode(Packet{1, notice, Text("body"), "theirs", 900, 5}));
    const std::uint16_t answer = notice + 1;
    EXPECT_EQ(directory_.AwaitRequest({1, answer}).packet,
              (Packet{1, answer, {}, "theirs", 900, 5}));
    EXPECT_EQ(loginCodes_.All(), (Codes{0, code}));
  }
  EXPECT_TRUE(directory_.Requests(kLogout).empty());
}

TEST_F(Login, ADeviceChangeAndStrayDatagramsLeaveTheLoginUp) {
  CodeMessages changes;
  ASSERT_EQ(KELPRA_DEVDeviceChangeCB(&changes, CodeMessages::Record), 0);
  ASSERT_EQ(LogIn(directory_), 0);
  for (const Bytes& stray :
       {Bytes(), Slice(Encode(Packet{1, 7}), 0, 47), Join({Encode(Packet{1, 7}), U8(0)}),
        Encode(Packet{2, 7}), Encode(Packet{1, 5}), Encode(Packet{1, 99}), Noise(2000)}) {
    SendToClient(stray);
  }
  SendToClient(Encode(Packet{1, 13}));
  directory_.AwaitRequest({1, 14});
  EXPECT_EQ(changes.All(), Codes{0});
  EXPECT_EQ(loginCodes_.All(), Codes{0});

  // Un-initialising logs out, and forgets the session, the sequence and both callbacks.
  EXPECT_EQ(KELPRA_UnInitialize(), 0);
  directory_.AwaitRequests(kLogout, 2);
  EXPECT_EQ(Session(), "");
  KELPRA_Initialize();
  StartLogin(directory_);
  EXPECT_EQ(directory_.AwaitRequest(kLogin, 1).packet.sequence, 1);
  ASSERT_TRUE(Eventually([] { return Session() == kSession; }));
  SendToClient(Encode(Packet{1, 13}));
  directory_.AwaitRequests({1, 14}, 2);
  EXPECT_EQ(changes.Count() + loginCodes_.Count(), 2u);
}

TEST_F(Login, LoggingOutOfAnAttemptGivesNoCode) {
  directory_.OnDatagram(kLogin, {});
  StartLogin(directory_);
  directory_.AwaitRequest(kLogin);
  EXPECT_EQ(KELPRA_LogoutDirSvr(), 0);
  EXPECT_EQ(loginCodes_.Count(), 0u);
}

TEST_F(Login, ChecksAnAccountOverTcp) {
  EXPECT_EQ(KELPRA_CheckLogin("user", "abc", "127.0.0.1", port_), 0);
  directory_.AnswerRequest(kLoginCheck, 6);
  EXPECT_EQ(KELPRA_CheckLogin("user", "", "127.0.0.1", port_), 6);
  const auto checks = directory_.AwaitRequests(kLoginCheck, 2);
  EXPECT_EQ(checks[0].packet, (Packet{1, 19, LoginRequest("", "user", kMd5OfAbc)}));
  EXPECT_EQ(checks[1].packet, (Packet{1, 19, LoginRequest("", "user", kMd5OfNothing)}));

  directory_.OnRequest(kLoginCheck, [](const Packet&, Connection& link) { link.Close(); });
  EXPECT_EQ(KELPRA_CheckLogin("user", "abc", "127.0.0.1", port_), 1);
}

TEST_F(Login, AsksForAFreePreset) {
  constexpr Route kPreset{2, 48};
  const struct {
    std::uint8_t result;
    Bytes body;
    int returned;
    std::uint32_t preset;
  } cases[] = {{0, U32(17), 0, 17}, {5, U32(17), 5, 99}, {0, Zeros(3), 1, 99}};
  for (const auto& each : cases) {
    directory_.AnswerDatagram(kPreset, each.result, each.body);
    std::uint32_t preset = 99;
    EXPECT_EQ(KELPRA_FreePresetGet("CAR1", 3, "127.0.0.1", port_, &preset), each.returned);
    EXPECT_EQ(preset, each.preset);
  }
  EXPECT_EQ(directory_.AwaitRequest(kPreset, 2).packet,
            (Packet{2, 48, Join({Text("CAR1", 32), U32(3)}), "", 3}));
  EXPECT_EQ(KELPRA_FreePresetGet("CAR1", 3, "127.0.0.1", port_, nullptr), 1);
}

TEST(Md5Encrypt, NeedsRoomForTheTerminator) {
  std::string buffer(34, '?');
  EXPECT_EQ(KELPRA_Md5Encrypt("abc", buffer.data(), 32), 1);
  EXPECT_EQ(buffer, std::string(34, '?'));
  EXPECT_EQ(KELPRA_Md5Encrypt("abc", buffer.data(), 34), 0);
  EXPECT_EQ(buffer, std::string(kMd5OfAbc) + '\0' + '?');
}

}  // namespace
}  // namespace test
