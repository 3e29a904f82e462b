#include "sim/services/queries.h"

#include <cstring>

#include "tests/platform/transfer_fixture.h"

namespace test {
namespace {

using namespace sim;
using List = std::vector<Bytes>;

constexpr ClientTime kBegin{2012, 5, 2, 15, 8, 30, 1, 2};
constexpr ClientTime kEnd{2013, 6, 3, 16, 9, 31, 3, 4};
const Bytes kTimes = Join({U16(2012), U16(5), U16(2), U16(15), U16(8), U16(30), U16(1), U16(2),
                           U16(2013), U16(6), U16(3), U16(16), U16(9), U16(31), U16(3), U16(4)});
constexpr std::uint32_t kTypes[] = {7, 8, 0x01020304};

// Reads a record of the size that it expects, as a host does.
struct Records : Journal<Bytes> {
  explicit Records(std::size_t recordSize) : size(recordSize) {}

  static void CLIENT_CALL Record(const void* payload, void* user) {
    auto& self = *static_cast<Records*>(user);
    self.Add(BytesAt(payload, self.size));
  }
  static void CLIENT_CALL RecordAlarmCount(const void* info, void* user) {
    const auto& count = *static_cast<const AlarmCountInfo*>(info);
    EXPECT_EQ(BytesAt(count.reserved, 8), Zeros(8));
    Record(count.payload, user);
  }

  std::size_t size;
};

std::atomic<int> g_calls;
void CLIENT_CALL CountCall(const void*, void*) { ++g_calls; }

class Queries : public TransferFixture {
 protected:
  Queries() {
    // The first has no terminator, and the second has stray bytes behind its own.
    std::memset(devices_, 'D', sizeof devices_);
    std::strcpy(devices_[1], "CAR2");

    EXPECT_EQ(KELPRA_OpenAlarmQuery(alarm_.Out(), 5, 6), 0);
    EXPECT_EQ(KELPRA_VTOpenVehiTrack(track_.Out()), 0);
    EXPECT_EQ(KELPRA_TPOpenTransPortData(port_.Out()), 0);
    KELPRA_SetAlarmQueryMsgCB(alarm_, &messages_, ChannelMessages::Record);
    KELPRA_VTSetVTrackMsgCB(track_, &messages_, ChannelMessages::Record);
    KELPRA_TPSetTransPortMsgCB(port_, &messages_, ChannelMessages::Record);
  }

  int StartAlarm() {
    return KELPRA_StartAlarmQuery(alarm_, devices_, 2, kTypes, 3, &kBegin, &kEnd);
  }
  int StartTrack() { return KELPRA_VTStartVehiTrack(track_, devices_[0], &kBegin, &kEnd, 1, 2, 3); }
  int StartPort() { return KELPRA_TPStartTransPort(port_, devices_, 2, 9, &kBegin, &kEnd); }
  Messages AlarmEnd() { return StopAfter(1, KELPRA_StopAlarmQuery, alarm_, 0); }
  Messages TrackEnd() { return StopAfter(1, KELPRA_VTStopVehiTrack, track_, 1); }
  Messages PortEnd() { return StopAfter(1, KELPRA_TPStopTransPort, port_, 0); }

  const Messages finished_ = {{3, 0}};
  const Bytes longDeviceOnWire_ = Text(std::string(31, 'D'), 32);
  const Bytes devicesOnWire_ = Join({longDeviceOnWire_, Text("CAR2", 32)});
  Server& directory_ = platform_.directory;
  char devices_[2][32];
  Records data_{732};
  Records counts_{4};
  OwnedHandle alarm_{KELPRA_CloseAlarmQuery};
  OwnedHandle track_{KELPRA_VTCloseVehiTrack};
  OwnedHandle port_{KELPRA_TPCloseTransPort};
};

TEST_F(Queries, AlarmsOfTheRightLengthArriveBehindTheirCount) {
  ServeAlarmQuery(platform_, {Noise(732, 1), Noise(731), Noise(733), Noise(732, 2)});
  KELPRA_SetAlarmQueryDataCB(alarm_, &data_, Records::Record);
  KELPRA_SetAlarmQueryCountCB(alarm_, &counts_, Records::RecordAlarmCount);
  ASSERT_EQ(StartAlarm(), 0);

  EXPECT_EQ(AlarmEnd(), finished_);
  EXPECT_EQ(directory_.AwaitRequest(kAlarmQuery).packet,
            Request(kAlarmQuery, Join({U32(2), U32(3), kTimes, U32(5), U32(6), U32(7), U32(8),
                                       U32(0x01020304), devicesOnWire_})));
  EXPECT_EQ(counts_.All(), List{U32(4)});
  EXPECT_EQ(data_.All(), (List{Noise(732, 1), Noise(732, 2)}));
}

TEST_F(Queries, AShortTrackPointIsFollowedByZerosAndNotByOtherData) {
  data_.size = QUERY_READABLE_SIZE;
  ServeTrackQuery(platform_, {Noise(10224), Text("short"), Noise(80)});
  KELPRA_VTSetVTrackDataCB(track_, &data_, Records::Record);
  KELPRA_VTSetVTrackCountCB(track_, &counts_, Records::Record);
  ASSERT_EQ(StartTrack(), 0);

  EXPECT_EQ(TrackEnd(), finished_);
  EXPECT_EQ(directory_.AwaitRequest(kTrackQuery).packet,
            Request(kTrackQuery, Join({longDeviceOnWire_, kTimes, U32(1), U32(2), U32(3)})));
  EXPECT_EQ(counts_.All(), List{U32(3)});
  EXPECT_EQ(data_.All(), (List{Join({Noise(10224), Zeros(16)}), Text("short", 10240),
                               Join({Noise(80), Zeros(10160)})}));
}

TEST_F(Queries, TransparentPortTakesOnlyItsOwnKindOfData) {
  data_.size = 3;
  directory_.AnswerRequest(kTransPortQuery, 0, {},
                           Join({DataFrameBytes(18, 6, Text("not")),
                                 DataFrameBytes(6, 18, Text("yes")), FrameBytes(kEndFrame)}));
  KELPRA_TPSetTransPortDataCB(port_, &data_, Records::Record);
  ASSERT_EQ(StartPort(), 0);

  EXPECT_EQ(PortEnd(), finished_);
  EXPECT_EQ(directory_.AwaitRequest(kTransPortQuery).packet,
            Request(kTransPortQuery, Join({U32(2), U32(9), kTimes, Zeros(8), devicesOnWire_})));
  EXPECT_EQ(data_.All(), List{Text("yes")});
}

TEST_F(Queries, OnlyTheTrackCallsBackWithoutAUserValue) {
  ServeAlarmQuery(platform_, {Noise(732)});
  ServeTrackQuery(platform_, {Noise(80)});
  ServeTransPortQuery(platform_, {Noise(80)});
  KELPRA_SetAlarmQueryDataCB(alarm_, nullptr, CountCall);
  KELPRA_SetAlarmQueryCountCB(alarm_, nullptr, CountCall);
  KELPRA_TPSetTransPortDataCB(port_, nullptr, CountCall);
  KELPRA_VTSetVTrackDataCB(track_, nullptr, CountCall);
  KELPRA_VTSetVTrackCountCB(track_, nullptr, CountCall);

  g_calls = 0;
  StartAlarm();
  EXPECT_EQ(AlarmEnd(), finished_);
  StartPort();
  EXPECT_EQ(PortEnd(), finished_);
  EXPECT_EQ(g_calls, 0);
  StartTrack();
  EXPECT_EQ(TrackEnd(), finished_);
  EXPECT_EQ(g_calls, 2);
}

TEST_F(Queries, ARefusalIsFinalAndAQueryStartsAgainOnlyAfterAStop) {
  directory_.AnswerRequest(kAlarmQuery, 107);
  EXPECT_EQ(KELPRA_StopAlarmQuery(alarm_), 1);
  EXPECT_EQ(KELPRA_VTStopVehiTrack(track_), 0);
  StartAlarm();
  messages_.Await(1);
  EXPECT_EQ(StartAlarm(), 1);
  EXPECT_EQ(AlarmEnd(), (Messages{{1, 107}}));

  ServeAlarmQuery(platform_, {});
  EXPECT_EQ(KELPRA_StartAlarmQuery(alarm_, nullptr, 0, nullptr, 0, &kBegin, &kEnd), 0);
  EXPECT_EQ(AlarmEnd(), finished_);
  EXPECT_EQ(directory_.AwaitRequest(kAlarmQuery, 1).packet.body,
            Join({Zeros(8), kTimes, U32(5), U32(6)}));
}

TEST_F(Queries, AStopWhileRecordsAreAwaitedRaisesNoMessage) {
  directory_.AnswerRequest(kAlarmQuery, 0, {}, DataFrameBytes(0, 4, Noise(732)));
  KELPRA_SetAlarmQueryDataCB(alarm_, &data_, Records::Record);
  StartAlarm();
  data_.Await(1);
  EXPECT_EQ(StopAfter(0, KELPRA_StopAlarmQuery, alarm_, 0), Messages());
  EXPECT_TRUE(directory_.AwaitRequest(kAlarmQuery).connection->AwaitOver());
}

TEST_F(Queries, BadArgumentsStartNothing) {
  EXPECT_EQ(KELPRA_StartAlarmQuery(alarm_, devices_, -1, kTypes, 3, &kBegin, &kEnd), 1);
  EXPECT_EQ(KELPRA_StartAlarmQuery(alarm_, devices_, 2, kTypes, -1, &kBegin, &kEnd), 1);
  EXPECT_EQ(KELPRA_StartAlarmQuery(alarm_, nullptr, 2, kTypes, 3, &kBegin, &kEnd), 1);
  EXPECT_EQ(KELPRA_StartAlarmQuery(track_, devices_, 2, kTypes, 3, &kBegin, &kEnd), 1);
  EXPECT_EQ(KELPRA_TPStartTransPort(port_, devices_, -2, 9, &kBegin, &kEnd), 1);
  EXPECT_EQ(KELPRA_VTStartVehiTrack(track_, "CAR1", &kBegin, nullptr, 1, 2, 3), 1);
  EXPECT_EQ(KELPRA_StopAlarmQuery(alarm_), 1);
  EXPECT_EQ(KELPRA_TPStopTransPort(port_), 1);
  EXPECT_EQ(KELPRA_VTStopVehiTrack(track_), 0);
  EXPECT_EQ(KELPRA_VTStopVehiTrack(0), 1);
}

TEST_F(Queries, TheUserLogConnectsTwiceAndFails) {
  OwnedHandle log(KELPRA_CloseUsrLogQuery);
  ASSERT_EQ(KELPRA_OpenUsrLogQueryEx(log.Out(), 1, 2), 0);
  ASSERT_EQ(KELPRA_OpenUsrLogQuery(log.Out()), 0);
  KELPRA_SetUsrLogMsgCB(log, &messages_, ChannelMessages::Record);
  EXPECT_EQ(KELPRA_SetUsrLogDataCB(log, &data_, Records::Record), 0);
  EXPECT_EQ(KELPRA_SetUsrLogCountCB(log, &counts_, Records::Record), 0);
  EXPECT_EQ(KELPRA_StartUsrLogQuery(log, kTypes, -1, &kBegin, &kEnd), 1);
  EXPECT_EQ(KELPRA_StopUsrLogQuery(log), 0);

  EXPECT_EQ(KELPRA_StartUsrLogQuery(log, kTypes, 3, &kBegin, &kEnd), 0);
  EXPECT_EQ(StopAfter(1, KELPRA_StopUsrLogQuery, log, 1), (Messages{{1, 101}}));
  const auto connections = directory_.connections().Await(2);
  EXPECT_EQ(connections.size(), 2u);
  for (const auto& connection : connections) EXPECT_TRUE(connection->AwaitOver());
}

}  // namespace
}  // namespace test
