#pragma once

#include "sim/services/recordings.h"
#include "tests/harness/files.h"
#include "tests/media/media_fixture.h"

namespace test {

// An open download, with a file to ask for and a place for it.
class DownloadTest : public MediaTest {
 protected:
  using Messages = ChannelMessages::Entries;

  DownloadTest() {
    STRAVO_DFOpenDownFile(&download, 0);
    STRAVO_DFSetDFileMsgCB(download, &progress, ChannelMessages::Record);
  }
  ~DownloadTest() override { STRAVO_DFCloseDownFile(download); }

  int Start() { return STRAVO_DFStartDownFile(download, &file, path.c_str()); }

  // All messages, once the last has come.
  Messages AwaitOutcome() const {
    return progress.AwaitUntil(
        [](const Messages& all) { return !all.empty() && all.back().first != 4; });
  }

  // From now on the server sends these frames, and then the end of data.
  void Serve(const sim::Bytes& frames) {
    platform.data.AnswerRequest(sim::kDownloadStream, 0, {},
                                sim::Join({frames, sim::FrameBytes(sim::kEndFrame)}));
  }

  static sim::Bytes Block(std::uint32_t offset, const sim::Bytes& bytes) {
    return sim::DataFrameBytes(offset, 2, bytes);
  }

  SrchFileRecord file = {"/rec/1.264", 2013, 8, 6, 11, 12, "BUS12", 13, 14, 15, 16, 17};
  const TempDir folder;
  std::string path = folder.Path("copy.264");
  ClientHandle download = 0;
  ChannelMessages progress;
};

}  // namespace test
