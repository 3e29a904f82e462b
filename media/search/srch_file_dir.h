#pragma once

#include "core/channel/dir_recv.h"
#include "media/search/srch_file.h"

namespace media {

// A search over a query connection: to the directory server, or to the query server that the
// search's own server names. Its overrides of the channel run on the worker thread.
class CISrchFileDir final : public CISrchFile, public core::CIDirRecv {
 public:
  CISrchFileDir(const char* deviceId, int location, int fileType)
      : CISrchFile(deviceId, fileType), CIDirRecv(server_), location_(location) {}

  // 0 when started.
  int StartSearchFile(const SearchQuery& query) override;

 private:
  Attempt SendRequest() override;
  void OnRecvData(const core::DataFrame& frame) override;

  const int location_;
};

}  // namespace media
