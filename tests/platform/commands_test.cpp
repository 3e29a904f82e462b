/*
 * Drives the command calls against a simulated directory server and checks the requests that reach
 * it and the messages that come back. A test sends a command, takes the request from the server,
 * replies to it and reads the message that a recording callback kept; after ServeCommands or
 * AnswerDatagram the server answers by itself. Some tests walk the table of cases, while others
 * send numbered marker deletions, whose number returns as the first value and tells the messages
 * apart. The recorders release nothing, so a message can still be read after its callback has
 * returned.
 */
#include <atomic>
#include <future>

#include "tests/platform/command_cases.h"

namespace test {
namespace {

using namespace sim;
using namespace std::chrono_literals;

// A null address gives no bytes whatever the count, so a missing value fails the comparison
// instead of crashing the test.
Bytes BytesAt(ClientValue address, std::size_t count) {
  const auto* first = reinterpret_cast<const std::uint8_t*>(address);
  return first ? Bytes(first, first + count) : Bytes();
}

// Takes the values by copy because it pads and rewrites them before comparing.
void ExpectValues(const MCMessage& message, std::vector<CommandValue> values, const Bytes& kept) {
  // The padding is int 0, the variant's first alternative, so {5} demands a 5 and then five zeros,
  // and {} demands six zeros.
  values.resize(6);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Must come before the next test, which then compares the kept answer as bytes like any other.
    if (std::holds_alternative<KeptAnswer>(values[i])) values[i] = kept;
    if (const Bytes* bytes = std::get_if<Bytes>(&values[i])) {
      EXPECT_EQ(BytesAt(message.values[i], bytes->size()), *bytes) << "value " << i + 1;
    } else {
      EXPECT_EQ(message.values[i], ClientValue(std::get<int>(values[i]))) << "value " << i + 1;
    }
  }
}

class Commands : public CommandFixture {
 protected:
  // Answers the one command that `send` makes, and returns its message.
  MCMessage& Exchange(const CommandCase& command, const Bytes& answer) {
    // Messages of earlier exchanges stay in the journal, so the new one is found by the count
    // taken before sending.
    const std::size_t earlier = channelMessages_.Count();
    directory_.AnswerDatagram(command.route, 0, answer);
    EXPECT_EQ(command.send(nullptr, nullptr, nullptr), 0);
    return channelMessages_.At(earlier);
  }
};

// The result 9 shows that the server's result is passed on as it is, together with the values.
TEST_F(Commands, EachSendsItsRequestAndReportsItsValues) {
  std::optional<std::uint16_t> sequence;
  for (const CommandCase& command : CommandCases()) {
    SCOPED_TRACE(testing::Message() << +command.route.type << "/" << command.route.command);
    ClientHandle handle = 0;
    ASSERT_EQ(command.send(&ownMessages_, CommandMessages::Record, &handle), 0);
    const auto request = directory_.AwaitRequest(command.route);
    // The first number is taken as it comes and each later one must be one higher. The conversion
    // back to 16 bits lets 65535 be followed by 0.
    sequence = sequence ? *sequence + 1 : request.packet.sequence;
    EXPECT_EQ(request.packet, (Packet{command.route.type, command.route.command, command.body,
                                      kSession, *sequence}));

    Reply(request, 9, command.answer);
    // A case without a callback of its own ignores the one passed to its sender, so its message
    // arrives at the channel's.
    auto& messages = command.Has(CommandCase::kCallback) ? ownMessages_ : channelMessages_;
    MCMessage& message = messages.At(0);
    // Clearing drops only the pointers, so the message stays valid and the next case finds its own
    // at index 0 again.
    messages.Clear();
    // A case that gives no handle leaves the 0 from above.
    EXPECT_EQ(handle, command.Has(CommandCase::kHandle) ? message.request : 0);
    // The message alone keeps the command alive.
    EXPECT_EQ(KELPRA_MCReleaseHandle(handle), 0);
    EXPECT_EQ(message.kind, command.kind);
    EXPECT_EQ(message.result, 9u);
    ExpectValues(message, command.values, command.answer);
    // Released last, because the values may point into the command that the message keeps alive.
    EXPECT_EQ(KELPRA_MCReleaseMsg(&message), 0);
  }
}

// The message must still lead to a full-sized answer, but one of zeros, when the reply has the
// wrong length.
TEST_F(Commands, AnAnswerOfAnotherSizeIsNotKept) {
  for (const CommandCase& command : CommandCases()) {
    SCOPED_TRACE(command.route.command);
    const std::size_t size = command.answer.size();
    if (command.kind == MC_KIND_GET_CFG) {
      ExpectValues(Exchange(command, {}), {0, U32(0), U32(7)}, {});
    } else if (command.kind == MC_KIND_ADD_MAP_MARKER) {
      // Three bytes are too few for the number, which is therefore reported as 0.
      EXPECT_EQ(Exchange(command, Noise(3)).values[1], 0u);
    } else if (size > 0 && command.kind != MC_KIND_ADD_MAP_MARKER_INFO) {
      // An answer of 4 bytes is tried with 3 and then 5, and both must leave four zeros. The check
      // for size > 0 above keeps size - 1 from wrapping.
      ExpectValues(Exchange(command, Noise(size - 1)), command.values, Zeros(size));
      ExpectValues(Exchange(command, Noise(size + 1)), command.values, Zeros(size));
    }
  }
}

TEST_F(Commands, WhatDoesNotFitOrHasNoLoginIsRefused) {
  ServeCommands(platform_);
  const std::uint32_t data[400] = {};
  // Neither a refusal nor a call after the logout may write the handle, so 77 must survive to the
  // end.
  ClientHandle handle = 77;
  // In 32 bits, 0x40000001 words of 4 bytes wrap to a size of 4 and INT32_MIN words to 0, so a
  // check of the byte size alone would let them pass.
  for (const int count : {-1, 353, 0x40000001, INT32_MIN}) {
    EXPECT_EQ(KELPRA_MCSetUsrAlarmShield(data, count, nullptr, nullptr, &handle), 1) << count;
  }
  for (const int length : {-1, 1377, INT32_MAX}) {
    EXPECT_EQ(KELPRA_MCSendCfg("CAR1", data, length, 7, nullptr, nullptr, &handle), 1) << length;
  }
  // Null data is refused only together with a length; the same call with length 0 is accepted
  // below.
  EXPECT_EQ(KELPRA_MCSendCfg("CAR1", nullptr, 8, 7, nullptr, nullptr, &handle), 1);
  EXPECT_EQ(KELPRA_MCSetDevFixGPS(nullptr, nullptr, nullptr, &handle), 1);

  // Nothing at all does fit.
  EXPECT_EQ(KELPRA_MCSetUsrAlarmShield(nullptr, 0, nullptr, nullptr, nullptr), 0);
  ExpectValues(channelMessages_.At(0), {}, {});
  EXPECT_EQ(KELPRA_MCSendCfg(nullptr, nullptr, 0, 7, nullptr, nullptr, nullptr), 0);
  ExpectValues(channelMessages_.At(1), {0, U32(0), U32(7)}, {});
  EXPECT_EQ(directory_.AwaitRequest({6, 1}).packet.body, U32(0));
  EXPECT_EQ(directory_.AwaitRequest({2, 38}).packet.body, Join({Zeros(32), U32(7)}));

  KELPRA_LogoutDirSvr();
  // Without a login the return is 101, not the 1 of an argument that does not fit.
  for (const CommandCase& command : CommandCases()) {
    EXPECT_EQ(command.send(nullptr, nullptr, &handle), 101);
  }
  EXPECT_EQ(handle, 77);
}

TEST_F(Commands, OnlyTheFirstWellFormedAnswerCounts) {
  for (std::uint32_t number : {1, 2}) ASSERT_EQ(SendNumbered(number), 0);
  const auto requests = directory_.AwaitRequests(kDelMarker, 2);
  const std::uint16_t sequence = requests[0].packet.sequence;
  // The two commands hold this sequence number and the next, so the one after that belongs to
  // nobody.
  const std::uint16_t unused = sequence + 2;
  // Each stray differs from a good answer in one way: no bytes, one byte too many, the request's
  // own command number 23, type 3 instead of 6, or the unused sequence number.
  for (const Bytes& stray :
       {Bytes(), Join({Answer(requests[0].packet, 1), U8(0)}),
        Encode(Packet{6, 23, {}, "", sequence}), Encode(Packet{3, 24, {}, "", sequence}),
        Encode(Packet{6, 24, {}, "", unused})}) {
    directory_.SendTo(requests[0].peer, stray);
  }
  // Answering in reverse order shows that replies are matched by sequence number. Had the repeated
  // answer with 6 counted, it would have been the second message in place of the 7.
  Reply(requests[1], 5);
  Reply(requests[1], 6);
  Reply(requests[0], 7);
  EXPECT_EQ(channelMessages_.At(1).values[0], 1u);
  EXPECT_EQ(channelMessages_.At(1).result, 7u);
  EXPECT_EQ(channelMessages_.At(0).result, 5u);
}

TEST_F(Commands, AReportGoesToItsOwnCallbackOrElseToTheChannels) {
  // The callback under test gets a null user value, and a lambda without captures can reach only a
  // static.
  static CommandMessages* withoutUser;
  withoutUser = &ownMessages_;
  const MCMsgCallBack record = [](MCMessage* message, void*)
                                   CLIENT_CALL { withoutUser->Add(message); };
  ClientHandle released = 0;
  ASSERT_EQ(KELPRA_MCDelMapMarker(1, nullptr, record, &released), 0);
  // Giving up the handle before the answer does not cancel the command: its report still arrives,
  // carrying the released number.
  KELPRA_MCReleaseHandle(released);
  Reply(directory_.AwaitRequest(kDelMarker));
  EXPECT_EQ(channelMessages_.At(0).request, released);

  // A null user value switches the channel's callback off, but not a command's own.
  ServeCommands(platform_);
  KELPRA_MCRegMsgCB(nullptr, record);
  ASSERT_EQ(SendNumbered(2), 0);
  ASSERT_EQ(KELPRA_MCDelMapMarker(3, nullptr, record, nullptr), 0);
  EXPECT_EQ(ownMessages_.At(0).values[0], 3u);
}

TEST_F(Commands, ReleasingAHandleWaitsForItsCallbackButSendingDoesNot) {
  struct Gate {
    Journal<bool> entered;
    Journal<bool> open;
  } gate;
  const MCMsgCallBack hold = [](MCMessage* message, void* user) CLIENT_CALL {
    static_cast<Gate*>(user)->entered.Add(true);
    static_cast<Gate*>(user)->open.Await(1);
    KELPRA_MCReleaseMsg(message);
  };
  ServeCommands(platform_);
  ClientHandle handle = 0;
  ASSERT_EQ(KELPRA_MCDelMapMarker(1, &gate, hold, &handle), 0);
  // From here on the callback is known to be running, so the release below has something to wait
  // for.
  gate.entered.Await(1);
  // Needs a thread of its own, since it blocks until the gate opens.
  auto release = std::async(std::launch::async, KELPRA_MCReleaseHandle, handle);
  EXPECT_EQ(SendNumbered(2), 0);
  EXPECT_EQ(release.wait_for(50ms), std::future_status::timeout);
  // Must come before get(), or the callback and the release would wait for ever. The gate is a
  // local, and the finished release ensures that the callback is done with it.
  gate.open.Add(true);
  EXPECT_EQ(release.get(), 0);
}

TEST_F(Commands, TheLoginCallbackMaySendAtOnce) {
  ServeCommands(platform_);
  // Sends the session it reads as the command's first value, so the check below proves that the
  // new session is already in place when the login callback runs. Seven bytes are the six letters
  // and the closing zero.
  KELPRA_RegLoginMsg(nullptr, [](int, void*) CLIENT_CALL {
    char session[KELPRA_SESSION_SIZE];
    KELPRA_GetSession(session, sizeof session);
    KELPRA_MCReadDevStatus(session, nullptr, nullptr);
  });
  ServeLogin(platform_, "second");
  StartLogin(directory_);
  EXPECT_EQ(BytesAt(channelMessages_.At(0).values[0], 7), Text("second", 7));
}

TEST_F(Commands, StoppingDeletesTheCommandsAndTheSequenceRunsOn) {
  // Starting a running channel is refused, whereas stopping a stopped one below succeeds.
  EXPECT_EQ(KELPRA_MCStartWork(), 1);
  ClientHandle handle = 0;
  ASSERT_EQ(KELPRA_MCDelMapMarker(1, nullptr, nullptr, &handle), 0);
  const auto first = directory_.AwaitRequest(kDelMarker);
  Reply(first);
  MCMessage* message = &channelMessages_.At(0);
  EXPECT_EQ(KELPRA_MCStopWork(), 0);
  EXPECT_EQ(KELPRA_MCStopWork(), 0);
  // Too late, but harmless.
  EXPECT_EQ(KELPRA_MCReleaseMsg(message), 0);
  EXPECT_EQ(KELPRA_MCReleaseHandle(handle), 0);

  ASSERT_EQ(KELPRA_MCStartWork(), 0);
  // Neither the restart nor a new initialisation resets the sequence or loses the channel's
  // callback, which is not registered again here.
  KELPRA_UnInitialize();
  KELPRA_Initialize();
  KELPRA_RegLoginMsg(&loginCodes_, CodeMessages::Record);
  ASSERT_EQ(LogIn(directory_), 0);
  ASSERT_EQ(SendNumbered(2), 0);
  // Index 1 skips the request from before the stop, which the server still lists.
  const auto second = directory_.AwaitRequest(kDelMarker, 1);
  EXPECT_EQ(second.packet.sequence, std::uint16_t(first.packet.sequence + 1));
  Reply(second);
  EXPECT_EQ(channelMessages_.At(1).values[0], 2u);
}

// Each chain sends its next command from inside the callback of the last.
struct Chain {
  static void CLIENT_CALL OnMessage(MCMessage* message, void* user) {
    Chain& chain = *static_cast<Chain*>(user);
    // Holds only if the handle is written before the callback can run, although Send may still be
    // on its way back in another thread.
    EXPECT_EQ(message->request, chain.handle);
    EXPECT_EQ(message->values[0], ClientValue(chain.left));
    KELPRA_MCReleaseMsg(message);
    // Releasing from inside the command's own callback must not wait for that callback, as a
    // release from another thread does. It also has to precede Send, which overwrites the handle.
    KELPRA_MCReleaseHandle(chain.handle);
    if (--chain.left > 0) chain.Send();
  }
  void Send() { EXPECT_EQ(KELPRA_MCDelMapMarker(left, this, OnMessage, &handle), 0); }

  // Counts 50 down to 0, so a chain makes 50 sends; atomic because the test thread polls it while
  // callbacks change it.
  std::atomic<int> left = 50;
  ClientHandle handle = 0;
};

TEST_F(Commands, ManyThreadsAndCallbacksSendAndReleaseTogether) {
  ServeCommands(platform_);
  // Created at full size, as the callbacks hold the addresses of the chains. The threads are
  // declared later and so are joined before the chains go.
  std::vector<Chain> chains(8);
  std::vector<std::jthread> starters;
  for (Chain& chain : chains) starters.emplace_back([&chain] { chain.Send(); });
  for (const Chain& chain : chains) EXPECT_TRUE(Eventually([&] { return chain.left == 0; }));
  KELPRA_MCStopWork();
}

}  // namespace
}  // namespace test
