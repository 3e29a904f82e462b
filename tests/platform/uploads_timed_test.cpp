/*
 * Runs uploads on a clock that moves when a test calls Elapse, so that retries, keep-alives and
 * the silence limit can be pinned down without real waiting. A test puts the server into some
 * state, starts an upload, moves the clock and counts the logins that the server has seen. Silent
 * and stalled servers cost a run its attempts, while a result frame must get through even when the
 * client is blocked in sending.
 */
#include <filesystem>

#include "tests/harness/manual_clock.h"
#include "tests/platform/upload_fixture.h"

namespace test {
namespace {

using namespace sim;
using Frames = std::vector<Frame>;
using Message = Messages::value_type;

// Short enough for the login to stay up.
constexpr std::uint32_t kStepMs = 10000;

class TimedUpload : public UploadFixture {
 protected:
  void AcceptLogins() { server_.AnswerRequest(kUploadLogin, 0, U32(0)); }

  // Starts an upload that is far longer than the sockets' buffers, to a server that reads none of
  // it.
  std::shared_ptr<Connection> StartStalledUpload() {
    server_.OnRequest(kUploadLogin, [](const Packet& request, Connection& connection) {
      connection.Send(Answer(request, 0, U32(0)));
      connection.Pause(kPatience);
    });
    WriteFile(path_, {});
    std::filesystem::resize_file(path_, 1 << 30);
    OpenUpload();
    EXPECT_EQ(KELPRA_ULStartUpload(upload_), 0);
    // The first progress message shows that the login was accepted and that data is going out.
    messages_.Await(1);
    Settle();
    return server_.AwaitRequest(kUploadLogin).connection;
  }

  void ExpectNextLoginAfter(std::uint32_t ms, std::uint32_t lastStep = 1) {
    Settle();
    const std::size_t earlier = Logins();
    // Stops just short of the moment, where no login may have come, and then crosses it, where
    // exactly one must. With 60000 and 200 that means none at 59800 and one at 60000.
    Elapse(ms - lastStep, kStepMs);
    EXPECT_EQ(Logins(), earlier);
    Elapse(lastStep);
    EXPECT_EQ(Logins(), earlier + 1);
  }
};

TEST_F(TimedUpload, LookupsAndLoginsAreEachTriedAsOftenAsTheReconnectCountSays) {
  KELPRA_SetRecntCount(3);
  platform_.directory.OnDatagram(kUploadLookup, {});
  StartUpload({});
  // A lookup is given up after 10000 ms and repeated 500 ms later. Answers are switched on when
  // the second has already timed out, so the third is the one that succeeds.
  for (int lookup = 0; lookup < 2; ++lookup) {
    Elapse(10000);
    if (lookup == 1) platform_.AnswerLookups();
    Elapse(500);
  }
  EXPECT_EQ(platform_.directory.Requests(kUploadLookup).size(), 3u);

  // The first login gets no answer.
  server_.AwaitRequest(kUploadLogin);
  // Set once the first login has reached the server unanswered. Code 108 leads to another try a
  // second later, and the silent login counts towards the three as well.
  server_.AnswerRequest(kUploadLogin, 108, U32(0));
  Elapse(10000);
  ExpectNextLoginAfter(1000);
  ExpectNextLoginAfter(1000);
  Elapse(1000);
  EXPECT_EQ(UploadEnd(), (Messages{{1, 108}}));
  EXPECT_EQ(Logins(), 3u);
}

TEST_F(TimedUpload, KeepsAliveAfterTheEndFrameAndGivesUpASilentServer) {
  AcceptLogins();
  StartUpload({});
  const auto connection = server_.AwaitRequest(kUploadLogin).connection;
  // The empty file brings the end frame at once. No keep-alive is due at 4800 ms; they follow at
  // 5000 and 10000.
  Elapse(4800);
  EXPECT_EQ(connection->frames().All(), Frames{{kEndFrame}});
  Elapse(200);
  Elapse(5000);
  EXPECT_EQ(connection->frames().All(),
            (Frames{{kEndFrame}, {kKeepAliveFrame}, {kKeepAliveFrame}}));

  // Hearing anything from the server restarts the silence limit: 10000 ms have passed already, yet
  // the next login is a full 60000 away.
  connection->Send(FrameBytes(kKeepAliveFrame));
  ExpectNextLoginAfter(60000, 200);
  Elapse(60000, kStepMs);
  EXPECT_EQ(UploadEnd(), (Messages{{1, 110}}));
}

TEST_F(TimedUpload, AServerThatStopsReadingRunsIntoTheSilenceLimit) {
  StartStalledUpload();
  // The client cannot write any more here, so the limit has to run while a send is stuck.
  ExpectNextLoginAfter(60000, 200);
  Elapse(60000, kStepMs);
  EXPECT_EQ(UploadEnd().back(), Message(1, 110));
}

TEST_F(TimedUpload, ARefusalIsHeardWhileTheDataIsStillGoingOut) {
  // The result must be read while the outgoing data is blocked, and it is noticed within the 200
  // ms that follow.
  StartStalledUpload()->Send(UploadResultFrame(4, ""));
  Elapse(200);
  EXPECT_EQ(UploadEnd().back(), Message(1, 4));
}

TEST_F(TimedUpload, ARefusalIsHeardEvenWhenTheServerHangsUpBehindIt) {
  const auto connection = StartStalledUpload();
  connection->Send(UploadResultFrame(4, ""));
  connection->Reset();
  // The reset breaks the sending, but the result that came before it decides: the run ends with 4
  // instead of logging in again.
  EXPECT_EQ(UploadEnd().back(), Message(1, 4));
  EXPECT_EQ(Logins(), 1u);
}

// The clock stands still, so a Stop that waited for any time-out would never return.
TEST_F(TimedUpload, StopEndsEveryWaitWithoutAMessage) {
  StartStalledUpload();
  // The last message is still progress, so a stop adds no result of its own.
  EXPECT_EQ(StopAfter(0, KELPRA_ULStopUpload, upload_, 0).back().first, 3u);

  // The waits in turn: for a result after the end frame, between two logins, for the answer to a
  // login, and for the answer to a lookup.
  const std::function<void()> states[] = {
      [&] { AcceptLogins(); },
      [&] { server_.AnswerRequest(kUploadLogin, 108, U32(0)); },
      [&] { server_.OnRequest(kUploadLogin, {}); },
      [&] { platform_.directory.OnDatagram(kUploadLookup, {}); },
  };
  for (const auto& enter : states) {
    enter();
    StartUpload({});
    Settle();
    EXPECT_EQ(StopAfter(0, KELPRA_ULStopUpload, upload_, 0), Messages());
  }
}

// These two are here because only Linux opens a folder for reading, and is sure to have sparse
// files.
TEST_F(TimedUpload, AReadErrorIsReportedAndNoEndFrameGoesOut) {
  AcceptLogins();
  // A folder can be opened but not read, so the start succeeds and the error arrives later as 102.
  std::filesystem::create_directory(path_);
  OpenUpload();
  ASSERT_EQ(KELPRA_ULStartUpload(upload_), 0);
  EXPECT_EQ(UploadEnd(), (Messages{{1, 102}}));
  EXPECT_EQ(SentFrames(), Frames());
}

TEST_F(TimedUpload, AFileTooLongForTheOffsetsDoesNotStart) {
  WriteFile(path_, {});
  // One byte more than a 32-bit length can hold; cut to 32 bits it would read as 0, an empty file.
  std::filesystem::resize_file(path_, std::uint64_t{1} << 32);
  OpenUpload();
  EXPECT_EQ(KELPRA_ULStartUpload(upload_), 1);
}

}  // namespace
}  // namespace test
