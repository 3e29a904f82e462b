#pragma once

#include <optional>

#include "core/channel/data_recv.h"
#include "core/sync/crit_section.h"
#include "media/download/block_writer.h"
#include "media/search/channel_server.h"
#include "stravo/download.h"

namespace media {

// Copies a recorded file from a data server into a local file, going on where that one ends. The
// public functions are for the host's threads. The local file belongs to the worker thread for as
// long as that is held.
class CIDownFile final : public core::CIDataRecv {
 public:
  CIDownFile() : CIDataRecv(server_) {}

  void SetRealServer(const char* host, int port) { server_.SetRealServer(host, port); }
  bool StartDownFile(const SrchFileRecord& file, const char* localPath);
  void StopDownFile();

 private:
  void DoReconnect() override;
  void OnRecvData(const core::DataFrame& frame) override;
  void OnBlockDone() override;
  void CloseIdleFile();

  ChannelServer server_;
  SrchFileRecord file_ = {};
  core::CCritSection openLock_;  // held while the local file is opened or closed
  std::optional<BlockWriter> localFile_;
};

}  // namespace media
