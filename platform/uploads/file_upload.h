#pragma once

#include <cstdint>
#include <mutex>

#include "core/os/file.h"
#include "platform/uploads/data_send.h"

namespace platform {

// Sends a local file, and keeps where the server has stored it. The start opens the file; from then
// on it belongs to the worker, which closes it when it ends.
class CIFileUpload : public CIDataSend {
 public:
  // As Start; also false when the file cannot be opened or is too long for the frames' offsets.
  bool StartUpload();
  // `name` has room for an UploadName. False for a null pointer.
  bool GetDestFileName(std::uint32_t* serverId, char* name);

 protected:
  // Progress is measured against the size that the request announces.
  CIFileUpload(const UploadRequest& request, const char* path, std::uint32_t announcedSize);

 private:
  bool OpenFile();

  void Process() override;
  void OnServerFound(const core::ServerAddrRecord& server) override;
  void DoReconnect(std::uint32_t offset) override { position_ = offset; }
  std::optional<Piece> GetSendData(core::MutableBytes room) override;
  void OnRecvPack(const core::StreamFrame& frame) override;

  const UploadName path_;
  const std::uint32_t announcedSize_;
  os::File file_;
  std::uint64_t sizeAtStart_ = 0;
  std::uint32_t position_ = 0;

  std::mutex destLock_;
  std::uint32_t serverId_ = 0;
  UploadName destName_;
};

class CIParamFileUpload : public CIFileUpload {
 public:
  explicit CIParamFileUpload(const char* path);

 private:
  CIParamFileUpload(const char* path, std::uint32_t size);
};

class CIUpgradeFileUpload : public CIFileUpload {
 public:
  CIUpgradeFileUpload(const UpgradeFileInfo& info, const char* path);
};

}  // namespace platform
