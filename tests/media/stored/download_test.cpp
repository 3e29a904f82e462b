#include <algorithm>
#include <filesystem>

#include "tests/media/stored/download_fixture.h"

namespace test {
namespace {

using namespace sim;
using Download = DownloadTest;

std::uint32_t ResumeOffset(const Server::Request& request) {
  return U32At(request.packet.body, 356);
}

TEST_F(Download, AsksForWhatTheLocalFileLacks) {
  std::ranges::fill(file.name, 'n');
  std::ranges::fill(file.deviceId, 'd');
  WriteFile(path, Noise(4096));
  Serve({});
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(AwaitOutcome(), (Messages{{3, 0}}));

  const Bytes id = Text(std::string(31, 'd'), 32);
  const Bytes request =
      Join({U32(3), id, Text(std::string(255, 'n'), 256), U32(11), U32(12), id, U32(13), U32(14),
            U32(15), U32(16), U32(17), U32(0), U32(4096), U32(0)});
  EXPECT_EQ(platform.directory.AwaitRequest(kDataLookup).packet,
            (Packet{3, 1, Join({U32(2), request}), kSession}));
  EXPECT_EQ(platform.data.AwaitRequest(kDownloadStream).packet, (Packet{3, 5, request, kSession}));
}

TEST_F(Download, WritesEachBlockAtItsOffset) {
  const Bytes old = Noise(1000, 1);
  const Bytes a = Noise(100, 2);
  const Bytes b = Noise(300, 3);
  const struct {
    const char* name;
    Bytes frames;
    Bytes content;
    std::vector<std::uint32_t> positions;
  } cases[] = {
      {"in order", Join({Block(1000, a), Block(1100, b)}), Join({old, a, b}), {1100, 1400}},
      {"after a gap", Block(1200, a), Join({old, Zeros(200), a}), {1300}},
      {"over the end", Block(800, b), Join({Slice(old, 0, 800), b}), {1100}},
      {"sent again, then going on",
       Join({Block(1000, b), Block(0, a), Block(1300, a)}),
       Join({a, Slice(old, 100), b, a}),
       {1300, 100, 1400}},
      {"empty", Join({Block(10, {}), Block(1010, {})}), Join({old, Zeros(10)}), {10, 1010}},
      {"no blocks", Join({DataFrameBytes(0, 1, a), FrameBytes(kDataFrame, Zeros(7))}), old, {}},
  };
  for (const auto& [name, frames, content, positions] : cases) {
    SCOPED_TRACE(name);
    WriteFile(path, old);
    progress.Clear();
    Serve(frames);
    ASSERT_EQ(Start(), 0);

    Messages expected;
    for (const std::uint32_t position : positions) expected.push_back({4, position});
    expected.push_back({3, 0});
    EXPECT_EQ(AwaitOutcome(), expected);
    EXPECT_EQ(ReadFile(path), content);
    EXPECT_EQ(STRAVO_DFStopDownFile(download), 0);
  }
}

TEST_F(Download, TellsOnlyOfBytesThatAreInTheFile) {
  static constexpr ChannelMsgCallBack kNoteSize = [](std::uint32_t code, std::uint32_t,
                                                     void* user) CLIENT_CALL {
    const auto& [where, sizes] = *static_cast<std::pair<std::string, ChannelMessages*>*>(user);
    sizes->Add({code, ReadFile(where).size()});
  };
  std::pair user(path, &progress);
  STRAVO_DFSetDFileMsgCB(download, &user, kNoteSize);
  Serve(Block(0, Noise(10)));
  Start();
  EXPECT_EQ(AwaitOutcome(), (Messages{{4, 10}, {3, 10}}));
  STRAVO_DFStopDownFile(download);
}

TEST_F(Download, CopiesByteForByteAcrossALostConnection) {
  const auto content = std::make_shared<const Bytes>(Noise(1'500'000));
  platform.data.OnRequest(kDownloadStream, [&](const Packet& request, Connection& connection) {
    ServeRecordings(platform, {{{"BUS12", "/rec/1.264", {}, 0, 60, content}}});
    connection.Send(Join({Answer(request), Block(0, Slice(*content, 0, 7000)),
                          Slice(Block(7000, Zeros(5000)), 0, 3000)}));
    connection.Close();
  });
  ASSERT_EQ(Start(), 0);

  const Messages all = AwaitOutcome();
  ASSERT_GT(all.size(), 2u);
  EXPECT_EQ(Messages(all.end() - 2, all.end()), (Messages{{4, content->size()}, {3, 0}}));
  EXPECT_TRUE(ReadFile(path) == *content);
  EXPECT_EQ(ResumeOffset(platform.data.AwaitRequest(kDownloadStream, 1)), 7000u);
}

// The file is sparse wherever the tests run, under Wine too.
TEST_F(Download, GoesOnBeyondTwoGiB) {
  constexpr std::uint32_t kFar = 0xC0000000;
  for (const std::uint32_t offset : {kFar, kFar + 10}) {
    progress.Clear();
    Serve(Block(offset, Noise(10)));
    Start();
    EXPECT_EQ(AwaitOutcome(), (Messages{{4, offset + 10}, {3, 0}}));
    STRAVO_DFStopDownFile(download);
  }
  EXPECT_EQ(ResumeOffset(platform.data.AwaitRequest(kDownloadStream, 1)), kFar + 10);
  EXPECT_EQ(std::filesystem::file_size(path), kFar + 20);
}

TEST_F(Download, StartsOnlyOnceAndLeavesNoEmptyFile) {
  const std::string missing = folder.Path("no/such/folder");
  const std::string second = folder.Path("second");
  EXPECT_EQ(STRAVO_DFStartDownFile(download, &file, missing.c_str()), 1);
  EXPECT_EQ(STRAVO_DFStartDownFile(download, nullptr, path.c_str()), 1);
  EXPECT_EQ(STRAVO_DFStartDownFile(download, &file, nullptr), 1);
  EXPECT_EQ(STRAVO_DFStopDownFile(download), 0);

  for (const auto end : {STRAVO_DFStopDownFile, STRAVO_DFCloseDownFile}) {
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(STRAVO_DFStartDownFile(download, &file, second.c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(end(download), 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  }
  download = 0;
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(STRAVO_DFCloseDownFile(download), 1);
}

TEST_F(Download, AnOwnServerIsAskedWithoutASessionUntilItIsTakenBack) {
  Server own;
  own.AnswerDatagram(kDataLookup, 9);
  Serve({});
  for (const auto& [host, code] : {std::pair{"127.0.0.1", 1u}, {"", 3u}}) {
    progress.Clear();
    EXPECT_EQ(STRAVO_DFSetRealServer(download, host, own.port(), 0), 0);
    Start();
    EXPECT_EQ(AwaitOutcome().at(0).first, code);
    STRAVO_DFStopDownFile(download);
  }
  EXPECT_EQ(own.AwaitRequest(kDataLookup).packet.session, "");
}

}  // namespace
}  // namespace test
