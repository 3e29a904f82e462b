/*
 * Runs the downloads from the directory server and compares every callback, in order, with what
 * the server was told to send. Kind gathers the exports, the expected request and the record sizes
 * of a download, so that Fetch can take different ones through open, register, start, stop and
 * close. Host turns each callback into a code and a copy of its bytes. A run ends with a notice,
 * code 3 for success or 2 for failure, on which CallsUntilEnd waits; the handle must then be
 * stopped before it can start again.
 */
#include "sim/services/downloads.h"

#include <map>

#include "tests/platform/transfer_fixture.h"

namespace test {
namespace {

using namespace sim;

// One callback: its code, and its record or else the number that stood in the record's place.
using Call = std::pair<int, Bytes>;
using Calls = std::vector<Call>;

const Call kDone{3, U32(0)};
Call Failed(std::uint32_t error) { return {2, U32(error)}; }

struct Host : Journal<Call> {
  // The pointer is an address only for the codes or sections listed in sizes; otherwise the
  // pointer itself is the number, such as error 9. Listing a code that carries a number would make
  // this read from address 9.
  Bytes Read(int kind, const void* data) const {
    if (sizes.contains(kind)) return BytesAt(data, sizes.at(kind));
    return U32(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data)));
  }

  static void CLIENT_CALL OnMessage(int code, const void* data, void* user) {
    auto& host = *static_cast<Host*>(user);
    host.Add({code, host.Read(code, data)});
  }
  // The section is noted in front of the record.
  static void CLIENT_CALL OnSection(int code, int section, const void* data, void* user) {
    // The final notice has section 0xFF, which is not in sizes, so its data is read as a number.
    auto& host = *static_cast<Host*>(user);
    host.Add({code, Join({U8(section), host.Read(section, data)})});
  }
  // Here the length comes with the call, so sizes plays no part.
  static void CLIENT_CALL OnData(int code, const void* data, int length, void* user) {
    static_cast<Host*>(user)->Add({code, BytesAt(data, length)});
  }

  std::map<int, std::size_t> sizes;  // of the records, by code or section
};

// The exports and the request of a download that has the message callback.
struct Kind {
  int(CLIENT_CALL* open)(ClientHandle*);
  int(CLIENT_CALL* registerCallback)(ClientHandle, void*, DownMsgCallBack);
  OwnedHandle::Export start;
  OwnedHandle::Export stop;
  OwnedHandle::Export close;
  Route route;
  Bytes request;
  std::map<int, std::size_t> sizes;
};

// Gives a start with two more arguments the signature that Kind needs. The 7 and 8 do not appear
// in the request, whose expected body is a single zero word.
int CLIENT_CALL StartDevices(ClientHandle handle) { return KELPRA_DEVStartDevDownEx(handle, 7, 8); }

const Kind kApp{KELPRA_DOWNOpenAppInfo,  KELPRA_DOWNRegAppInfoCB,
                KELPRA_DOWNStartAppInfo, KELPRA_DOWNStopAppInfo,
                KELPRA_DOWNCloseAppInfo, kAppInfo,
                Text("velqa", 260),      {{1, 2000}}};
// Two lengths of record come in one reply: code 1 brings 104 bytes and code 0 brings 856.
const Kind kDevices{KELPRA_DEVOpenDevDownEx,
                    KELPRA_DEVRegDevDownCBEx,
                    StartDevices,
                    KELPRA_DEVStopDevDownEx,
                    KELPRA_DEVCloseDevDownEx,
                    kDeviceList,
                    U32(0),
                    {{1, 104}, {0, 856}}};
const Kind kShields{KELPRA_DEVOpenArmShieldDown,
                    KELPRA_DEVRegArmShieldDownCB,
                    KELPRA_DEVStartArmShieldDown,
                    KELPRA_DEVStopArmShieldDown,
                    KELPRA_DEVCloseArmShieldDown,
                    kAlarmShields,
                    {},
                    {{1, 4}}};
// Code 4 marks a table entry of 672 bytes and code 5 a line of 220672.
const Kind kMap{KELPRA_DEVOpenMapTabDown,
                KELPRA_DEVRegMapTabDownCB,
                KELPRA_DEVStartMapTabDown,
                KELPRA_DEVStopMapTabDown,
                KELPRA_DEVCloseMapTabDown,
                kMapTable,
                {},
                {{4, 672}, {5, 220672}}};

class Download : public TransferFixture {
 protected:
  void Open(const Kind& kind, OwnedHandle& handle) {
    // Set before the start, because callbacks read it as soon as the download runs.
    host_.sizes = kind.sizes;
    EXPECT_EQ(kind.open(handle.Out()), 0);
    EXPECT_EQ(kind.registerCallback(handle, &host_, Host::OnMessage), 0);
  }

  // All the callbacks of one run, up to its notice.
  Calls CallsUntilEnd(OwnedHandle::Export stop, ClientHandle handle) {
    // Waits for the last call to be a notice, which works because no record in these tests has
    // code 2 or 3.
    host_.AwaitUntil([](const Calls& calls) {
      return !calls.empty() && (calls.back().first == 2 || calls.back().first == 3);
    });
    // Stopping before the copy means that a callback arriving after the notice would show up in
    // the result. The stop is needed even though the run has ended.
    EXPECT_EQ(stop(handle), 0);
    const Calls calls = host_.All();
    host_.Clear();
    return calls;
  }

  Calls Fetch(const Kind& kind) {
    OwnedHandle handle(kind.close);
    Open(kind, handle);
    EXPECT_EQ(kind.start(handle), 0);
    const Calls calls = CallsUntilEnd(kind.stop, handle);
    // Goes over all requests of the route, so the repeats after a failure are checked as well.
    for (const auto& request : directory_.Requests(kind.route)) {
      EXPECT_EQ(request.packet, Request(kind.route, kind.request));
    }
    return calls;
  }

  Server& directory_ = platform_.directory;
  Host host_;
};

TEST_F(Download, ListsArriveRecordByRecordAndThenTheNotice) {
  const Bytes line = Noise(220672);
  ServeDownloads(platform_, {.appInfo = Text("v1"),
                             .deviceRecords = {Noise(104, 1), Noise(104, 2)},
                             .longDeviceRecords = {Noise(856)},
                             .alarmShields = {9, 0x01020304},
                             .mapTabs = {Noise(672)},
                             .mapLines = {line, Zeros(220672)}});

  EXPECT_EQ(Fetch(kApp), (Calls{{1, Text("v1", 2000)}, kDone}));
  EXPECT_EQ(Fetch(kDevices),
            (Calls{{1, Noise(104, 1)}, {1, Noise(104, 2)}, {0, Noise(856)}, kDone}));
  EXPECT_EQ(Fetch(kShields), (Calls{{1, U32(9)}, {1, U32(0x01020304)}, kDone}));
  EXPECT_EQ(Fetch(kMap), (Calls{{4, Noise(672)}, {5, line}, {5, Zeros(220672)}, kDone}));

  // Empty lists are a success: the notice comes alone.
  ServeDownloads(platform_, {});
  EXPECT_EQ(Fetch(kDevices), Calls{kDone});
}

// A cut record gives no calls for the whole ones in front of it either, so the sizes must be
// checked before the first record is handed out.
TEST_F(Download, AReplyThatAnnouncesMoreThanItHoldsFailsWithoutARecord) {
  // The cut case holds 959 of the 960 bytes that one record of each length needs. In 32 bits, 2^29
  // records of 104 bytes wrap to 0, and 2^30 + 1 shields of 4 bytes wrap to 4, exactly what that
  // body holds after its count.
  const struct {
    const char* name;
    const Kind& kind;
    Bytes body;
  } cases[] = {
      {"no counts", kDevices, Zeros(7)},
      {"last record cut", kDevices, Join({U32(1), U32(1), Noise(104 + 855)})},
      {"size wraps to 0", kDevices, Join({U32(1 << 29), U32(0), Noise(104)})},
      {"empty", kShields, {}},
      {"size wraps to 4", kShields, Join({U32((1 << 30) + 1), U32(9)})},
      {"third word missing", kMap, Zeros(8)},
      {"count is negative", kMap, Join({U32(1), U32(UINT32_MAX), U32(0), Noise(672)})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    directory_.AnswerRequest(c.kind.route, 0, c.body);
    EXPECT_EQ(Fetch(c.kind), Calls{Failed(1)});
  }
}

TEST_F(Download, EveryFailureIsRepeatedUpToTheReconnectCountAndTheLastIsReported) {
  // Shared with the server's handler, which keeps its own reference and counts on another thread.
  const auto attempts = std::make_shared<std::atomic<int>>(0);
  directory_.OnRequest(kAlarmShields, [=](const Packet& request, Connection& connection) {
    const Bytes whole = Answer(request, 0, Join({U32(1), U32(5)}));
    // The attempts meet error 8, a reply cut at 55 bytes, error 9 and then a whole reply. A count
    // of 2 therefore ends with the cut reply's error 1, and a count of 10 succeeds at the fourth
    // attempt.
    const Bytes answers[] = {Answer(request, 8), Slice(whole, 0, 55), Answer(request, 9), whole};
    connection.Send(answers[(*attempts)++ % 4]);
    connection.Close();
  });
  const std::pair<int, Calls> cases[] = {
      {1, {Failed(8)}}, {2, {Failed(1)}}, {3, {Failed(9)}}, {10, {{1, U32(5)}, kDone}}};
  for (const auto& [count, calls] : cases) {
    KELPRA_SetRecntCount(count);
    EXPECT_EQ(Fetch(kShields), calls);
    // Resetting the counter makes the next case begin with error 8 again.
    EXPECT_EQ(attempts->exchange(0), std::min(count, 4));
  }
}

TEST_F(Download, AStopIsSilentAndMustComeBeforeTheNextStart) {
  OwnedHandle handle(kShields.close);
  Open(kShields, handle);
  EXPECT_EQ(kShields.stop(handle), 1);
  EXPECT_EQ(kShields.start(handle), 0);
  // The server has no answer prepared, so the stop below meets a download that is still waiting.
  directory_.AwaitRequest(kAlarmShields);
  EXPECT_EQ(kShields.stop(handle), 0);
  EXPECT_EQ(host_.Count(), 0u);

  ServeDownloads(platform_, {});
  EXPECT_EQ(kShields.start(handle), 0);
  EXPECT_EQ(host_.Await(1), Calls{kDone});
  // The finished run has not been stopped, so the start is refused and sends nothing: the two
  // requests are those of the stopped and the finished run.
  EXPECT_EQ(kShields.start(handle), 1);
  EXPECT_EQ(directory_.Requests(kAlarmShields).size(), 2u);
}

TEST_F(Download, UserInformationGivesTheSectionsThatTheReplyHoldsWhole) {
  host_.sizes = {{0, 4}, {1, 1028}, {2, 144}, {3, 552}, {4, 4}, {5, 28}};
  const Call done{3, Join({U8(0xFF), U32(0)})};
  // The section number also seeds the noise, so sections that are mixed up do not compare equal.
  const auto section = [&](int n) { return Call{1, Join({U8(n), Noise(host_.sizes.at(n), n)})}; };
  OwnedHandle handle(KELPRA_DEVCloseUserInfoDown);
  ASSERT_EQ(KELPRA_DEVOpenUserInfoDown(handle.Out()), 0);
  KELPRA_DEVRegUserInfoDownCB(handle, &host_, Host::OnSection);
  const auto fetch = [&] {
    EXPECT_EQ(KELPRA_DEVStartUserInfoDown(handle), 0);
    return CallsUntilEnd(KELPRA_DEVStopUserInfoDown, handle);
  };

  Downloads all;
  for (const auto& [n, size] : host_.sizes) all.userInfo[n] = Noise(size, n);
  ServeDownloads(platform_, all);
  EXPECT_EQ(fetch(),
            (Calls{section(0), section(1), section(2), section(3), section(4), section(5), done}));
  EXPECT_EQ(directory_.AwaitRequest(kUserInfo).packet, Request(kUserInfo, U32(0)));

  EXPECT_EQ(KELPRA_DEVSetUserInfoConfigDown(handle, 0x2A), 0);
  // The word 0x2A has bits 1, 3 and 5 set. Section 1 is there in full, but only 551 of the 552
  // bytes of section 3, so section 1 alone is reported and the run still counts as done.
  directory_.AnswerRequest(kUserInfo, 0, Join({U32(0x2A), Noise(1028, 1), Noise(551)}));
  EXPECT_EQ(fetch(), (Calls{section(1), done}));
  EXPECT_EQ(directory_.AwaitRequest(kUserInfo, 1).packet.body, U32(0x2A));

  directory_.AnswerRequest(kUserInfo, 9);
  EXPECT_EQ(fetch(), (Calls{{2, Join({U8(0xFF), U32(9)})}}));
}

TEST_F(Download, UserTransparentExchangesTheHostsOwnBytes) {
  ServeDownloads(platform_, {});
  OwnedHandle handle(KELPRA_CloseUserTransparent);
  ASSERT_EQ(KELPRA_OpenUserTransparent(handle.Out()), 0);
  KELPRA_RegUserTransparentCB(handle, &host_, Host::OnData);
  const auto exchange = [&] {
    EXPECT_EQ(KELPRA_StartUserTransparent(handle), 0);
    return CallsUntilEnd(KELPRA_StopUserTransparent, handle);
  };
  // The reply travels with the final code 3 itself, so one call is the whole run.
  EXPECT_EQ(exchange(), (Calls{{3, {}}}));
  EXPECT_EQ(directory_.AwaitRequest(kUserTransparent).packet, Request(kUserTransparent, {}));

  // The noise is a temporary that is gone after this statement, so the handle must hold a copy.
  // The two refused calls below must leave that copy as it is.
  EXPECT_EQ(KELPRA_SetUserTransData(handle, Noise(5000).data(), 5000), 0);
  EXPECT_EQ(KELPRA_SetUserTransData(handle, "other", -1), 1);
  EXPECT_EQ(KELPRA_SetUserTransData(handle, nullptr, 1), 1);
  EXPECT_EQ(exchange(), (Calls{{3, Noise(5000)}}));

  directory_.AnswerRequest(kUserTransparent, 9);
  // The error number does not reach this callback, which gets code 2 without bytes.
  EXPECT_EQ(exchange(), (Calls{{2, {}}}));
}

// Global because the callbacks below get a null user value and have no other way to their journal.
Journal<int> g_codes;
void CLIENT_CALL NoteCode(int code, const void*, void*) { g_codes.Add(code); }
void CLIENT_CALL NoteReplyCode(int code, const void*, int, void*) { g_codes.Add(code); }

TEST_F(Download, OnlyTheTransparentReplyComesWithoutAUserValue) {
  g_codes.Clear();
  ServeDownloads(platform_, {.alarmShields = {1}});
  OwnedHandle shields(kShields.close);
  kShields.open(shields.Out());
  // With a null user value this callback must stay silent, though the download itself runs.
  kShields.registerCallback(shields, nullptr, NoteCode);
  // Every download gives its notice to this callback too, and last.
  KELPRA_RegUserTransparentCB(shields, &host_, Host::OnData);
  kShields.start(shields);
  // The transparent callback is called last, so once it has reported, a call to NoteCode would
  // already have been counted.
  EXPECT_EQ(CallsUntilEnd(kShields.stop, shields), (Calls{{3, {}}}));
  EXPECT_EQ(g_codes.Count(), 0u);

  OwnedHandle transparent(KELPRA_CloseUserTransparent);
  KELPRA_OpenUserTransparent(transparent.Out());
  KELPRA_RegUserTransparentCB(transparent, nullptr, NoteReplyCode);
  KELPRA_StartUserTransparent(transparent);
  EXPECT_EQ(g_codes.Await(1), std::vector{3});
}

TEST_F(Download, AMapLineGoesOutWholeAndItsNumberComesBack) {
  ServeDownloads(platform_, {.addedLineNumber = 0x80000007});
  const auto add = [&](std::size_t callCount) {
    host_.Clear();
    OwnedHandle handle(KELPRA_CMDReleaseHandle);
    // There is no separate start: the call sends at once. Its line is a temporary too, so it must
    // be copied before the call returns.
    EXPECT_EQ(KELPRA_CMDAddMapLine(Noise(220672).data(), &host_, Host::OnMessage, handle.Out()), 0);
    return host_.Await(callCount);
  };
  // The number comes in the pointer's place, and its top bit must survive. Nothing is listed in
  // sizes here, so Host does not take it for an address.
  EXPECT_EQ(add(2), (Calls{{1, U32(0x80000007)}, kDone}));
  EXPECT_EQ(directory_.AwaitRequest(kAddMapLine).packet, Request(kAddMapLine, Noise(220672)));

  // Three bytes cannot hold the line's number, so the reply fails although its result is 0.
  directory_.AnswerRequest(kAddMapLine, 0, Zeros(3));
  EXPECT_EQ(add(1), Calls{Failed(1)});

  // Starts at 1 to show that a refused call sets the handle to 0, unlike the refused commands,
  // which leave theirs alone. Releasing that 0 is an error here.
  ClientHandle none = 1;
  EXPECT_EQ(KELPRA_CMDAddMapLine(nullptr, &host_, Host::OnMessage, &none), 1);
  EXPECT_EQ(none, 0);
  EXPECT_EQ(KELPRA_CMDReleaseHandle(none), 1);
}

}  // namespace
}  // namespace test
