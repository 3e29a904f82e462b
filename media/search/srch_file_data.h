#pragma once

#include <set>
#include <string>

#include "core/channel/data_recv.h"
#include "media/search/srch_file.h"

namespace media {

// A search through a data server. It remembers the names that it has delivered, because the server
// lists them all again after a lost connection. The worker thread owns that set.
class CISrchFileData final : public CISrchFile, public core::CIDataRecv {
 public:
  CISrchFileData(const char* deviceId, int fileType)
      : CISrchFile(deviceId, fileType), CIDataRecv(server_) {}

  // 1 when started.
  int StartSearchFile(const SearchQuery& query) override;

 private:
  void OnRecvData(const core::DataFrame& frame) override;

  std::set<std::string> delivered_;
};

}  // namespace media
