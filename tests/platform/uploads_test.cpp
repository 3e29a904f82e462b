/*
 * Drives the KELPRA_UL uploads and the KELPRA_DU device upgrade against a simulated platform, and
 * checks both the callback messages and the bytes that reach the server. A run looks up its server
 * in the directory, logs in there, takes the starting offset from the login's answer, sends its
 * data and an end frame, and waits for a result frame. The message pairs are a code and a value: 3
 * is progress in percent, 2 is success, and 1 is failure with its reason. UploadEnd waits for the
 * first message that is not progress and then stops the handle, which must happen before the same
 * handle can start again.
 */
#include <filesystem>
#include <functional>

#include "tests/platform/upload_fixture.h"

namespace test {
namespace {

using namespace sim;
using Frames = std::vector<Frame>;
using Message = Messages::value_type;
using Dest = std::pair<std::uint32_t, std::string>;

// The body is the offset, a zero word and at most 4096 bytes of content. For 10000 bytes the piece
// at 8192 is the last and holds the remaining 1808.
Frame Piece(const Bytes& content, std::uint32_t offset) {
  return {kDataFrame, Join({U32(offset), U32(0), Slice(content, offset, 4096)})};
}

// Adds to the fixture a journal of what the server stored, a server that stays silent until the
// end frame, and a callback that can run test code in the middle of an upload.
class Upload : public UploadFixture {
 protected:
  void StoreFiles() {
    ServeFileUploads(platform_, [this](Bytes content) {
      // The content is kept for comparison, and the returned name is what GetDest must report
      // after a successful upload.
      stored_.Add(std::move(content));
      return "dir/stored.bin";
    });
  }

  // Accepts every login, reads up to the end frame and then sends these frames.
  void AnswerEndWith(const Bytes& frames, std::uint32_t offset = 0) {
    // Captures by value, because the handler runs for later logins, when the parameters of
    // AnswerEndWith are long gone.
    server_.OnRequest(kUploadLogin, [=](const Packet& request, Connection& connection) {
      connection.SendInPieces(Answer(request, 0, U32(offset)), 25);
      // The loop reads on after the end frame, so the connection stays open from this side until
      // the client ends it.
      while (const auto frame = connection.ReadFrame()) {
        if (frame->type == kEndFrame) connection.Send(frames);
      }
    });
  }

  // Starts an upload that runs `action` on its own thread, before the piece with this progress.
  void StartInterrupted(const Bytes& content, std::uint32_t percent, std::function<void()> action) {
    // Both must be set before the start, since Interrupt reads them on the upload's thread.
    percent_ = percent;
    action_ = std::move(action);
    WriteFile(path_, content);
    OpenUpload();
    // Takes the place of the callback that OpenUpload has set. Interrupt still records into
    // messages_, so UploadEnd works as usual.
    KELPRA_ULSetUploadMsgCB(upload_, this, Interrupt);
    EXPECT_EQ(KELPRA_ULStartUpload(upload_), 0);
  }

  Dest GetDest() const {
    // The odd starting values show up a call that returns 0 but writes nothing. The name has one
    // character more than UPLOAD_NAME_SIZE, and that one must still be '?' afterwards, or the call
    // wrote past the buffer it was promised.
    std::uint32_t id = 1;
    std::string name(UPLOAD_NAME_SIZE + 1, '?');
    EXPECT_EQ(KELPRA_ULGetDestFileName(upload_, &id, name.data()), 0);
    EXPECT_EQ(name.back(), '?');
    return {id, name.c_str()};
  }

  Journal<Bytes> stored_;

 private:
  static void CLIENT_CALL Interrupt(std::uint32_t code, std::uint32_t value, void* user) {
    auto& self = *static_cast<Upload*>(user);
    // The action is taken out of action_ before it runs, so it runs once even if the same progress
    // is reported again after a reconnect. The upload waits in this callback meanwhile, and the
    // message is recorded after the action.
    if (code == 3 && value == self.percent_ && self.action_) std::exchange(self.action_, {})();
    self.messages_.Add({code, value});
  }

  std::uint32_t percent_ = 0;
  std::function<void()> action_;
};

TEST_F(Upload, AParameterFileGoesOutInPiecesAndCanGoOutAgain) {
  StoreFiles();
  const Bytes content = Noise(10000);
  // Progress is the offset before each piece, rounded down: 0, 4096 * 100 / 10000 = 40 and 8192 *
  // 100 / 10000 = 81. There is no message for 100.
  const Messages run{{3, 0}, {3, 40}, {3, 81}, {2, 0}};
  StartUpload(content);
  messages_.Await(run.size());
  // The run has already reported its result here, but it counts as started until it is stopped.
  EXPECT_EQ(KELPRA_ULStartUpload(upload_), 1);
  EXPECT_EQ(UploadEnd(), run);
  EXPECT_EQ(KELPRA_ULStopUpload(upload_), 1);

  // The announcement has 4 + 36 + 4 + 296 = 340 bytes. The login carries it as it is, the lookup
  // with a 3 in front and 24 zeros behind.
  const Bytes request = Join({U32(3), Zeros(36), U32(10000), Zeros(296)});
  EXPECT_EQ(platform_.directory.AwaitRequest(kUploadLookup).packet,
            Request(kUploadLookup, Join({U32(3), request, Zeros(24)})));
  EXPECT_EQ(server_.AwaitRequest(kUploadLogin).packet, Request(kUploadLogin, request));
  EXPECT_EQ(SentFrames(),
            (Frames{Piece(content, 0), Piece(content, 4096), Piece(content, 8192), {kEndFrame}}));
  EXPECT_EQ(GetDest(), Dest(77, "dir/stored.bin"));

  // No new open is needed after a stop, and the second run sends the whole file again.
  EXPECT_EQ(KELPRA_ULStartUpload(upload_), 0);
  EXPECT_EQ(UploadEnd(), run);
  EXPECT_EQ(stored_.All(), std::vector(2, content));
}

TEST_F(Upload, ResumesAfterALostConnectionAndArrivesByteForByte) {
  StoreFiles();
  // With 100 pieces, a percentage is also the index of a piece: progress 30 comes before the piece
  // at 30 * 4096, when pieces 0 to 29 are out.
  const Bytes content = Noise(100 * 4096);
  StartInterrupted(content, 30, [&] {
    const auto connection = server_.AwaitRequest(kUploadLogin).connection;
    // The server must have received the 30 pieces before the reset, or the next login would be
    // told to resume at an earlier offset.
    connection->frames().Await(30);
    // The next connection must not take the front of this frame for its own.
    connection->Send(Slice(UploadResultFrame(9, "cut"), 0, 12));
    connection->Reset();
    connection->AwaitOver();
    // The id is known before any result arrives, while the name stays empty, as the frame that
    // carried one was cut off. The call is made from inside the upload's own callback.
    EXPECT_EQ(GetDest(), Dest(77, ""));
  });

  EXPECT_EQ(UploadEnd().back(), Message(2, 0));
  EXPECT_EQ(stored_.All(), std::vector(1, content));
  EXPECT_EQ(SentFrames(1).at(0), Piece(content, 30 * 4096));
  // The reconnect goes straight to the login, without a second lookup.
  EXPECT_EQ(platform_.directory.Requests(kUploadLookup).size(), 1u);
}

TEST_F(Upload, ProgressIsRightForALargeFile) {
  // Large enough to overflow 32 bits in the percentage: 49'999'900 * 100 = 4'999'990'000, which
  // would wrap to 705'022'704 and give 14 instead of 99.
  constexpr std::uint32_t kSize = 50'000'000;
  WriteFile(path_, {});
  std::filesystem::resize_file(path_, kSize);
  // The server claims to have all but 100 bytes, so a single piece and a single progress message
  // remain.
  AnswerEndWith(UploadResultFrame(0, "large"), kSize - 100);
  OpenUpload();
  KELPRA_ULStartUpload(upload_);
  EXPECT_EQ(UploadEnd(), (Messages{{3, 99}, {2, 0}}));
}

TEST_F(Upload, AFileThatShrinksIsNotPassedOffAsWhole) {
  StoreFiles();
  // The file shrinks from 10000 to 4096 bytes before the first piece is read. That piece still
  // goes out, but the next read finds nothing at 4096, so the run fails with 102, sends no end
  // frame and does not log in again.
  StartInterrupted(Noise(10000), 0, [&] { WriteFile(path_, Noise(4096)); });
  EXPECT_EQ(UploadEnd(), (Messages{{3, 0}, {1, 102}}));
  EXPECT_EQ(SentFrames(), Frames{Piece(Noise(4096), 0)});
  EXPECT_EQ(Logins(), 1u);
}

TEST_F(Upload, AMissingFileDoesNotStartAndIsAnnouncedAsEmpty) {
  StoreFiles();
  OpenUpload();
  EXPECT_EQ(KELPRA_ULStartUpload(upload_), 1);
  EXPECT_EQ(KELPRA_ULStopUpload(upload_), 1);

  WriteFile(path_, Text("late"));
  EXPECT_EQ(KELPRA_ULStartUpload(upload_), 0);
  EXPECT_EQ(UploadEnd(), (Messages{{3, 0}, {2, 0}}));
  // The length is taken when the file is opened. There was no file then, so 0 is announced
  // although four bytes exist by the start, and the percentage must cope with a total of 0.
  EXPECT_EQ(server_.AwaitRequest(kUploadLogin).packet.body, Join({U32(3), Zeros(336)}));

  EXPECT_EQ(KELPRA_ULOpenDevParamFile(upload_.Out(), nullptr), 1);
  EXPECT_EQ(KELPRA_ULStartUpload(upload_), 1);
}

TEST_F(Upload, TakesTheFirstWholeResultAndCutsAnUnterminatedName) {
  // The first three frames must be passed over: a result that is too short, and two kinds that do
  // not end this sort of upload. The code 0x105 shows that more than its low byte counts, and the
  // success behind it comes too late.
  AnswerEndWith(Join({FrameBytes(kUploadResultFrame, Zeros(267)), FrameBytes(kResultFrame, U32(0)),
                      FrameBytes(kProgressFrame, Join({U32(2), U32(1)})),
                      UploadResultFrame(0x105, std::string(260, 'n')), UploadResultFrame(0, "")}));
  StartUpload({});
  EXPECT_EQ(UploadEnd(), (Messages{{1, 0x105}}));
  // Of the 260 characters 259 are left, as the last place goes to the terminator.
  EXPECT_EQ(GetDest(), Dest(77, std::string(259, 'n')));
  EXPECT_EQ(Logins(), 1u);

  platform_.directory.AnswerDatagram(kUploadLookup, 5);
  KELPRA_ULStartUpload(upload_);
  EXPECT_EQ(UploadEnd(), (Messages{{1, 5}}));
  // The new start has cleared the id and name of the run before, and the failed lookup supplied no
  // others.
  EXPECT_EQ(GetDest(), Dest(0, ""));
}

TEST_F(Upload, ARefusedLoginIsFinalAndALostConnectionUsesUpTheRounds) {
  KELPRA_SetRecntCount(3);
  server_.AnswerRequest(kUploadLogin, 107, U32(0));
  StartUpload({});
  // One login, although the reconnect count would allow three.
  EXPECT_EQ(UploadEnd(), (Messages{{1, 107}}));
  EXPECT_EQ(Logins(), 1u);

  server_.OnRequest(kUploadLogin, [](const Packet& request, Connection& connection) {
    connection.Send(Answer(request, 0, U32(0)));
    connection.Close();
  });
  KELPRA_ULStartUpload(upload_);
  EXPECT_EQ(UploadEnd(), (Messages{{1, 110}}));
  // Logins counts over both runs: the one that was refused, then three that were accepted and cut
  // off.
  EXPECT_EQ(Logins(), 1u + 3);
}

TEST_F(Upload, AnUpgradeFileIsAnnouncedByItsDescription) {
  StoreFiles();
  WriteFile(path_, Noise(5000));
  // The description claims 8192 bytes for a file of 5000. The claim is what gets announced and
  // what progress is measured by: 4096 * 100 / 8192 = 50, where the real size would give 81. The
  // upload still succeeds after 5000 bytes.
  const UpgradeFileInfo info{"v12", 1, 8192};
  ASSERT_EQ(KELPRA_ULOpenDevUpgradeFile(upload_.Out(), &info, path_.c_str()), 0);
  KELPRA_ULSetUploadMsgCB(upload_, &messages_, ChannelMessages::Record);
  KELPRA_ULStartUpload(upload_);

  EXPECT_EQ(UploadEnd(), (Messages{{3, 0}, {3, 50}, {2, 0}}));
  EXPECT_EQ(server_.AwaitRequest(kUploadLogin).packet.body,
            Join({U32(1), Zeros(36), Text("v12", 32), U32(1), U32(8192), Zeros(260)}));
  EXPECT_EQ(stored_.All(), std::vector(1, Noise(5000)));
}

TEST_F(Upload, ADeviceUpgradeReportsTheDevicesProgressAndResult) {
  ServeDeviceTasks(platform_, 4);
  const UpgradeFileInfo info{"v12", 1, 8192};
  OwnedHandle upgrade(KELPRA_DUCloseDevUpgrade);
  // Both texts are too long for their fields of 32 and 260 bytes, so 31 and 259 characters must
  // arrive, each with a terminator.
  ASSERT_EQ(KELPRA_DUOpenDevUpgrade(upgrade.Out(), std::string(40, 'd').c_str(), &info, 7,
                                    std::string(300, 'f').c_str()),
            0);
  KELPRA_DUSetDevUpMsgCB(upgrade, &messages_, ChannelMessages::Record);
  // These calls return 1 for success and 0 for refusal, the reverse of the KELPRA_UL calls.
  EXPECT_EQ(KELPRA_DUStopDevUgprade(upgrade), 0);
  EXPECT_EQ(KELPRA_DUStartDevUpgrade(upgrade), 1);
  EXPECT_EQ(KELPRA_DUStartDevUpgrade(upgrade), 0);
  EXPECT_EQ(StopAfter(5, KELPRA_DUStopDevUgprade, upgrade, 1),
            (Messages{{3, 25}, {3, 50}, {3, 75}, {3, 100}, {2, 0}}));
  EXPECT_EQ(server_.AwaitRequest(kUploadLogin).packet.body,
            Join({U32(2), Text(std::string(31, 'd'), 32), U32(7), Text(std::string(259, 'f'), 260),
                  Text("v12", 32), U32(1), U32(8192)}));

  const auto progress = [](std::uint32_t total, std::uint32_t done) {
    return FrameBytes(kProgressFrame, Join({U32(total), U32(done)}));
  };
  // A total of 0, a progress body of 7 bytes, a result of 3 bytes and the result frame of a file
  // upload must all pass without a message. The large pair gives 75 only if the product is not cut
  // to 32 bits. Result 6 ends the run, so the progress behind it is not reported.
  server_.AnswerRequest(
      kDeviceUpgrade, 0, U32(0),
      Join({progress(0, 5), progress(4'000'000'000, 3'000'000'000),
            FrameBytes(kProgressFrame, Noise(7)), FrameBytes(kResultFrame, Zeros(3)),
            UploadResultFrame(0, "other"), FrameBytes(kResultFrame, U32(6)), progress(1, 1)}));
  EXPECT_EQ(KELPRA_DUStartDevUpgrade(upgrade), 1);
  EXPECT_EQ(StopAfter(2, KELPRA_DUStopDevUgprade, upgrade, 1), (Messages{{3, 75}, {1, 6}}));
}

TEST(UpgradeFile, TheVersionComesFromTheHeaderOrElseTheNameAndSize) {
  // A name of this form gives the digits behind its last D, joined to the size: 2012071371_1000.
  // The form is matched by case, so "tqw" or ".UP" falls back to the general rule: the name
  // without its extension, cut to 27 characters, then the size, all cut to 31. That is why 12345
  // ends as 123.
  const std::string model = "TQW8826_D2011061301D2012051501D2012071201D2012071371.up";
  // A first word of 0xaabbccdd makes the text behind it the version, whatever the name. The first
  // word 0x20120905 turns off the rule for dated names, but not in a file of 91 bytes, where the
  // date is used again; with 92 it is not.
  const struct {
    std::string name;
    std::optional<Bytes> content;
    std::string version;
  } cases[] = {
      {"fw_v12.bin", Zeros(100), "fw_v12_100"},
      {"abc", Zeros(1), "_1"},
      {model, Zeros(1000), "2012071371_1000"},
      {"TQW8826_X" + model.substr(8), Zeros(7), "TQW8826_XD2011061301D201205_7"},
      {"tqw" + model.substr(3), Zeros(12345), "tqw8826_D2011061301D2012051_123"},
      {model.substr(0, 53) + "UP", Zeros(7), "TQW8826_D2011061301D2012051_7"},
      {model, Join({U32(0xc9b3bed6), Zeros(88)}), "TQW8826_D2011061301D2012051_92"},
      {model, Join({U32(0x20120905), Zeros(88)}), "TQW8826_D2011061301D2012051_92"},
      {model, Join({U32(0x20120905), Zeros(87)}), "2012071371_91"},
      {model, Join({U32(0xaabbccdd), Text("V2")}), "V2"},
      {"fw.bin", Join({U32(0xaabbccdd), Bytes(600, 'v')}), std::string(31, 'v')},
      {"a/b\\missing.bin", std::nullopt, "missing_0"},
      {"missing.bin", std::nullopt, "missing_0"},
  };
  const TempDir folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    // A case without content uses its bare name and writes nothing, so the call meets a path that
    // does not exist and must still return 0, with a size of 0.
    const std::string path = c.content ? folder.Path(c.name) : c.name;
    if (c.content) WriteFile(path, *c.content);
    // The old text is longer than the versions that replace it in several cases, so leftovers
    // behind the terminator would fail the comparison of raw bytes below.
    UpgradeFileInfo info{"what was here before", 9, 9};
    EXPECT_EQ(KELPRA_GetDevUpgradeFileInfo(path.c_str(), &info), 0);
    EXPECT_EQ(BytesAt(&info, sizeof info),
              Join({Text(c.version, 32), U32(1), U32(c.content ? c.content->size() : 0)}));
  }
}

}  // namespace
}  // namespace test
