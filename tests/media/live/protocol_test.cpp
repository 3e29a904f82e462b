// What live video says to the servers, and what it makes of their answers.
#include "tests/media/live/live_fixture.h"

namespace test {
namespace {

using namespace sim;

using LiveProtocol = LiveTest;

std::string Request(const std::string& firstWords, int cseq, const std::string& lines = "") {
  return firstWords + " RTSP/1.0\r\nCSeq: " + std::to_string(cseq) +
         "\r\nUser-Agent: Vantrelle (6.1.0.1 2012-06-14)\r\n" + lines + "\r\n";
}

std::string Url(const std::string& host, const Server& server, const std::string& stream) {
  return "rtsp://" + host + ":" + std::to_string(server.port()) + "/" + stream;
}

constexpr char kStream[] = "U0VTU0lPTi0xLDMsQ0FSMSwyLDEsMCww";  // SESSION-1,3,CAR1,2,1,0,0

TEST_F(LiveProtocol, EveryRequestIsExactAndOnlyTheStatusOfPlayCounts) {
  Script([](const RtspRequest& request) {
    const std::string cseq = request.Field("CSeq");
    if (cseq == "1") {
      return Join(
          {Text("stray\r\n\r\nRTSP/1.0 200 OK\r\nCSeq: 9\r\n\r\n"), RtspAnswer(request, 404)});
    }
    if (cseq == "2") return RtspAnswer(request, 200, "", "RTSP/1.0 200 OK\r\nCSeq: 3\r\n\r\n");
    if (cseq == "3") return RtspAnswer(request, 461, "Session: \t77;timeout=60\r\n");
    if (cseq == "4") return RtspAnswer(request, 200, "Session: 78\r\n");
    return RtspAnswer(request, 399);
  });
  const auto connection = Play();
  EXPECT_EQ(STRAVO_PtzCtrl(live, 1, -2, 3), 0);
  requests.Await(6);
  EXPECT_EQ(STRAVO_PlaySound(live, 1), 0);
  requests.Await(7);
  EXPECT_EQ(STRAVO_StopRealPlay(live), 0);
  EXPECT_TRUE(connection->AwaitOver());

  const Bytes body = Join({U32(1), U32(1), Text("CAR1", 32), U32(2), U32(1), Zeros(320)});
  EXPECT_EQ(platform.directory.AwaitRequest(kMediaLookup).packet,
            (Packet{3, 1, body, kSession, 1}));

  const std::string url = Url("127.0.0.1", platform.media, kStream);
  const std::string transport = "Transport: RTP/AVP/TCP;unicast;interleaved=";
  Texts texts;
  for (const RtspRequest& request : requests.All()) texts.push_back(request.text);
  EXPECT_EQ(
      texts,
      (Texts{
          Request("OPTIONS " + url, 1),
          Request("DESCRIBE " + url, 2),
          Request("SETUP " + url + "/", 3, transport + "0-1\r\n"),
          Request("SETUP " + url + "/", 4, "Session: 77;timeout=60\r\n" + transport + "2-3\r\n"),
          Request("PLAY " + url, 5, "Session: 78\r\nRange: npt=0.000-\r\n"),
          Request("SET_PARAMETER " + url, 6, "Session: 78\r\nPtzCtrl: 1,-2,3\r\n"),
          Request("SET_PARAMETER " + url, 7, "Session: 78\r\nOpenAudio: 1\r\n"),
          Request("TEARDOWN " + url, 8, "Session: 78\r\n"),
      }));
  EXPECT_EQ(messages.All(), Codes{0});
}

TEST_F(LiveProtocol, TheUrlCarriesTheFirstFlagAndCutTexts) {
  STRAVO_UnInitialize();
  EXPECT_EQ(STRAVO_Initialize(7), 0);
  EXPECT_EQ(STRAVO_Initialize(0), 0);
  const struct {
    std::string session, device;
    int streamType;
    std::string stream;
  } cases[] = {
      {"", "A1", 257, "LDMsQTEsMiwxLDEsMA=="},  // ,3,A1,2,1,1,0
      {"", "A1", 255, "LDMsQTEsMiwtMSwxLDA="},  // ,3,A1,2,-1,1,0
      {std::string(45, 's'), std::string(40, '\xFE'), 0,
       "c3Nzc3Nzc3Nzc3Nzc3Nzc3Nzc3Nzc3Nzc3Nzc3Nzc3Nzc3Nzc3NzLDMs"
       "/v7+/v7+/v7+/v7+/v7+/v7+/v7+/v7+/v7+/v7+/iwyLDAsMSww"},  // 39 and 31 are kept
  };
  for (const auto& each : cases) {
    STRAVO_SetSession(each.session.c_str());
    Open(each.device.c_str(), 2, each.streamType);
    const auto connection = Play();
    EXPECT_EQ(requests.All().at(0).text,
              Request("OPTIONS " + Url("127.0.0.1", platform.media, each.stream), 1));
    Close();
    connection->AwaitOver();
    requests.Clear();
  }
}

TEST_F(LiveProtocol, AsksItsOwnServerByNameAndTriesEachAddressOfTheAnswer) {
  const ServerAddress address{"127.0.0.9", platform.media.port(), "0.0.0.0", "localhost"};
  platform.query.AnswerDatagram(kMediaLookup, 0, Encode(address));
  EXPECT_EQ(STRAVO_SetRealServer(live, "localhost", platform.query.port(), 0), 0);
  Play();
  EXPECT_EQ(platform.query.AwaitRequest(kMediaLookup).packet.session, kSession);
  EXPECT_TRUE(platform.directory.Requests(kMediaLookup).empty());
  EXPECT_EQ(requests.All().at(0).text,
            Request("OPTIONS " + Url("localhost", platform.media, kStream), 1));

  STRAVO_StopRealPlay(live);
  STRAVO_SetRealServer(live, "", 0, 0);
  Play();
  EXPECT_EQ(platform.directory.Requests(kMediaLookup).size(), 1u);
}

TEST_F(LiveProtocol, ALookupIgnoresBrokenAnswersAndReportsRefusals) {
  for (const auto& [result, code] : {std::pair{1, -1}, {2, -2}, {255, -1}}) {
    platform.directory.OnDatagram(
        kMediaLookup, [&, result](const Packet& request, const Peer& peer) {
          const Bytes record = Encode(platform.media.Address());
          for (const Bytes& answer :
               {Answer(request, 0, Slice(record, 0, 203)),
                Slice(Answer(request, 0, Join({record, U32(0)})), 0, 255),
                Answer({3, 3}, 0, record), Text("#\x08"), Answer(request, result)}) {
            platform.directory.SendTo(peer, answer);
          }
        });
    messages.Clear();
    STRAVO_StartRealPlay(live, nullptr);
    EXPECT_EQ(messages.Await(1), Codes{code});
    STRAVO_StopRealPlay(live);
  }
}

TEST_F(LiveProtocol, ARefusedPlayFailsAndDropsTheConnection) {
  Script([this](const RtspRequest& request) {
    if (request.Method() != "PLAY") return UsualRtspAnswer(request);
    return Join({RtspAnswer(request, 400), KeyFrame(), PlainFrame()});
  });
  STRAVO_StartRealPlay(live, nullptr);
  EXPECT_EQ(messages.Await(1), Codes{-4});
  EXPECT_TRUE(platform.media.connections().Await(1).at(0)->AwaitOver());
  EXPECT_EQ(frames.Count(), 0u);
  EXPECT_EQ(STRAVO_PtzCtrl(live, 1, 2, 3), 1);
}

TEST_F(LiveProtocol, VideoRightBehindAnAnswerIsTakenAtOnce) {
  Script([this](const RtspRequest& request) {
    const Bytes answer = UsualRtspAnswer(request);
    if (request.Method() == "PLAY") return Join({answer, KeyFrame(), PlainFrame()});
    return request.Method() == "SET_PARAMETER" ? Join({answer, PlainFrame()}) : answer;
  });
  Play();
  EXPECT_EQ(frames.Await(2).size(), 2u);
  STRAVO_PlaySound(live, 1);
  EXPECT_EQ(frames.Await(3).size(), 3u);
}

TEST_F(LiveProtocol, EchoesOnlyWholeSenderReportsOfTheVideoTrack) {
  const auto report = [](std::uint8_t type, const Bytes& rest) {
    return Join({{0x80, type, 0, 6}, rest});
  };
  Play()->Send(
      Join({Interleaved(3, report(201, Noise(24, 1))), Interleaved(1, report(200, Noise(24, 2))),
            Interleaved(3, report(200, Noise(23, 3))), Interleaved(3, {}),
            Interleaved(3, report(200, Noise(40, 4)))}));
  EXPECT_EQ(Text(requests.Await(kHandshakeRequests + 1).at(kHandshakeRequests).text),
            Join({{'$', 3, 0, 28, 0x81, 200, 0, 24}, Slice(Noise(40, 4), 0, 24)}));
}

// No step runs during a callback, so all of these wait together.
void CLIENT_CALL QueueSixCommands(std::int32_t, void* user) {
  const ClientHandle live = *static_cast<ClientHandle*>(user);
  for (int count = 1; count <= 5; ++count) STRAVO_PtzCtrl(live, count, 0, 0);
  STRAVO_PtzCtrl(live, INT32_MIN, INT32_MIN, INT32_MIN);
}

TEST_F(LiveProtocol, KeepsTheLastFiveCameraCommands) {
  EXPECT_EQ(STRAVO_PtzCtrl(live, 9, 9, 9), 1);
  ClientHandle handle = live;
  STRAVO_SetRealMsgCallBack(live, &handle, QueueSixCommands);
  STRAVO_StartRealPlay(live, nullptr);
  EXPECT_EQ(AwaitFields("PtzCtrl", 5),
            (Texts{"2,0,0", "3,0,0", "4,0,0", "5,0,0", "-2147483648,-2147483648,-214748"}));
  Close();
}

}  // namespace
}  // namespace test
