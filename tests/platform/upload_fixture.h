#pragma once

#include "sim/services/uploads.h"
#include "tests/harness/files.h"
#include "tests/platform/transfer_fixture.h"

namespace test {

class UploadFixture : public TransferFixture {
 protected:
  // Opens upload_ for the parameter file at path_.
  void OpenUpload() {
    EXPECT_EQ(KELPRA_ULOpenDevParamFile(upload_.Out(), path_.c_str()), 0);
    KELPRA_ULSetUploadMsgCB(upload_, &messages_, ChannelMessages::Record);
  }
  void StartUpload(const sim::Bytes& content) {
    WriteFile(path_, content);
    OpenUpload();
    EXPECT_EQ(KELPRA_ULStartUpload(upload_), 0);
  }
  // All the messages of a run, up to its result.
  Messages UploadEnd() {
    messages_.AwaitUntil([](const Messages& all) { return !all.empty() && all.back().first != 3; });
    return StopAfter(0, KELPRA_ULStopUpload, upload_, 0);
  }

  std::size_t Logins() const { return server_.Requests(sim::kUploadLogin).size(); }
  // The frames of a connection, once it is over, less the keep-alives of a slow machine.
  std::vector<sim::Frame> SentFrames(std::size_t login = 0) const {
    const auto connection = server_.AwaitRequest(sim::kUploadLogin, login).connection;
    EXPECT_TRUE(connection->AwaitOver());
    auto frames = connection->frames().All();
    std::erase(frames, sim::Frame{sim::kKeepAliveFrame});
    return frames;
  }

  sim::Server& server_ = platform_.upload;
  TempDir folder_;
  const std::string path_ = folder_.Path("file.bin");
  OwnedHandle upload_{KELPRA_ULCloseUpload};
};

}  // namespace test
