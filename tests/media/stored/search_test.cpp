#include "sim/services/recordings.h"
#include "tests/media/media_fixture.h"

namespace test {
namespace {

using namespace sim;
using Messages = ChannelMessages::Entries;

const std::string kLongId = "DEVICE-0123456789-0123456789-0123456789";
const Bytes kIdField = Text(kLongId.substr(0, 31), 32);
const Bytes kEnd = FrameBytes(kEndFrame);

// A result as the server sends it, and as the host should get it.
Bytes Found(std::uint32_t kind, const std::string& name) {
  return DataFrameBytes(0, kind,
                        Join({Text(name, 256), U32(11), U32(12), Noise(32), U32(13), U32(14),
                              U32(15), U32(16), U32(17)}));
}
Bytes Delivered(const std::string& name, std::uint32_t valueF) {
  return Join({Text(name, 256), U32(2013), U32(8), U32(6), U32(11), U32(12), kIdField, U32(13),
               U32(14), U32(15), U32(valueF), U32(17)});
}

class Search : public MediaTest {
 protected:
  ~Search() override { STRAVO_SFCloseSearchFile(search); }

  void Open(int location, int fileType, const std::string& deviceId = kLongId) {
    STRAVO_SFCloseSearchFile(search);
    outcome.Clear();
    files.Clear();
    ASSERT_EQ(STRAVO_SFOpenSrchFile(&search, deviceId.c_str(), location, fileType), 0);
    STRAVO_SFSetSearchMsgCB(search, &outcome, ChannelMessages::Record);
    STRAVO_SFSetSearchFileCB(search, &files, OnFile);
  }

  int Start(int day = 6) {
    return STRAVO_SFStartSearchFile(search, 2013, 8, day, 0x10005, -1, 3725, 86399);
  }

  static void CLIENT_CALL OnFile(const SrchFileRecord* file, void* user) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file);
    static_cast<Journal<Bytes>*>(user)->Add(Bytes(bytes, bytes + 328));
  }

  ClientHandle search = 0;
  ChannelMessages outcome;
  Journal<Bytes> files;
};

TEST_F(Search, ADataServerDeliversEachNameOnceForEachStart) {
  const std::string endless(256, 'n');
  platform.data.AnswerRequest(
      kSearchStream, 0, {},
      Join({Found(1, "a"), Found(2, "other kind"), DataFrameBytes(0, 1, Text("short", 315)),
            Found(1, endless), Found(1, "a"), kEnd}));
  Open(1, 0x20002);
  EXPECT_EQ(STRAVO_SFStopSearchFile(search), 0);

  for (std::size_t run = 1; run <= 2; ++run) {
    files.Clear();
    EXPECT_EQ(Start(), 1);
    EXPECT_EQ(Start(7), 0);
    EXPECT_EQ(outcome.Await(run), Messages(run, {3, 0}));
    EXPECT_EQ(files.All(), (std::vector{Delivered("a", 1), Delivered(endless.substr(1), 1)}));
    EXPECT_EQ(STRAVO_SFStopSearchFile(search), 1);
  }

  const Bytes request = Join({U32(2), kIdField, U32(-1), U32(2013), U32(8), U32(6), U16(5), U16(2),
                              U32(3725), U32(86399), Zeros(300)});
  EXPECT_EQ(platform.directory.AwaitRequest(kDataLookup).packet,
            (Packet{3, 1, Join({U32(2), request}), kSession}));
  EXPECT_EQ(platform.data.AwaitRequest(kSearchStream).packet, (Packet{3, 5, request, kSession}));
}

TEST_F(Search, TheQueryLocationsAskTheDirectoryServerWithTheirOwnCommands) {
  const Bytes day = Join({U16(2013), U16(8), U16(0), U16(6)});
  const Bytes request = Join({kIdField, U32(-1), U32(0x10005), day, U16(1), U16(2), U16(5), U16(0),
                              day, U16(23), U16(59), U16(59), U16(0), Zeros(16)});
  const struct {
    int location;
    int fileType;
    std::uint16_t command;
  } cases[] = {{2, 1, 7}, {2, 2, 9}, {4, 1, 16}, {4, 2, 5}, {4, 3, 65535}};

  for (const auto& [location, fileType, command] : cases) {
    SCOPED_TRACE(command);
    platform.directory.AnswerRequest({4, command}, 0, {},
                                     Join({Found(8, "a"), Found(1, "other kind"), Found(2, "a"),
                                           DataFrameBytes(0, 2, Text("short", 315)), kEnd}));
    Open(location, fileType);
    EXPECT_EQ(STRAVO_SFStopSearchFile(search), 0);
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(Start(7), 1);
    EXPECT_EQ(outcome.Await(1), (Messages{{3, 0}}));
    EXPECT_EQ(STRAVO_SFStopSearchFile(search), 1);

    EXPECT_EQ(platform.directory.AwaitRequest({4, command}).packet,
              (Packet{4, command, request, kSession}));
    EXPECT_EQ(files.All(), std::vector(2, Delivered("a", 16)));
  }
  EXPECT_TRUE(platform.directory.Requests(kQueryLookup).empty());
}

TEST_F(Search, ARefusedQueryIsRepeatedOnlyWhenTheServerAsksForThat) {
  for (const auto& [result, requestsSoFar] : {std::pair{9u, 1u}, {107u, 3u}}) {
    platform.directory.AnswerRequest({4, 7}, result);
    Open(2, 1);
    Start();
    EXPECT_EQ(outcome.Await(1), (Messages{{1, result}}));
    EXPECT_EQ(platform.directory.Requests({4, 7}).size(), requestsSoFar);
  }
}

TEST_F(Search, AnOwnServerIsAskedForTheServerWithoutASession) {
  Platform own;
  own.data.AnswerRequest(kSearchStream, 0, {}, kEnd);
  own.query.AnswerRequest({4, 7}, 0, {}, kEnd);
  for (const int location : {1, 2}) {
    Open(location, 1);
    EXPECT_EQ(STRAVO_SFSetRealServer(search, "127.0.0.1", own.directory.port() + 0x10000, 0), 0);
    Start();
    ASSERT_EQ(outcome.Await(1), (Messages{{3, 0}}));
  }
  EXPECT_EQ(own.directory.AwaitRequest(kDataLookup).packet.session, "");
  EXPECT_EQ(own.data.AwaitRequest(kSearchStream).packet.session, "");
  EXPECT_EQ(own.directory.AwaitRequest(kQueryLookup).packet,
            (Packet{3, 18, Join({U32(4), Zeros(364)})}));
  EXPECT_EQ(own.query.AwaitRequest({4, 7}).packet.session, "");
}

TEST_F(Search, EveryLocationFindsTheRecordingsOfTheDeviceAndTimeAsked) {
  ServeRecordings(platform, {{{"BUS12", "too early", {2013, 8, 6}, 0, 3600},
                              {"BUS12", "wanted", {2013, 8, 6}, 3600, 7200},
                              {"BUS12", "other day", {2013, 8, 7}, 3600, 7200},
                              {"BUS13", "other device", {2013, 8, 6}, 3600, 7200}}});
  for (const int location : {1, 2, 4}) {
    Open(location, 2, "BUS12");
    Start();
    EXPECT_EQ(outcome.Await(1), (Messages{{3, 0}}));
    ASSERT_EQ(files.Count(), 1u) << location;
    EXPECT_EQ(TextAt(files.All()[0], 0, 256), "wanted");
  }
}

TEST_F(Search, AnUnknownLocationMakesNoHandle) {
  ClientHandle none = 77;
  EXPECT_EQ(STRAVO_SFOpenSrchFile(&none, "BUS12", 3, 1), 1);
  EXPECT_EQ(none, 0);
  EXPECT_EQ(STRAVO_SFSetRealServer(none, "host", 1, 0), 1);
  EXPECT_EQ(STRAVO_SFStartSearchFile(none, 2013, 8, 6, 0, 0, 0, 1), 1);
  EXPECT_EQ(STRAVO_SFStopSearchFile(none), 1);
  EXPECT_EQ(STRAVO_SFCloseSearchFile(none), 1);
}

}  // namespace
}  // namespace test
