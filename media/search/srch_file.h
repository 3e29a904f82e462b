#pragma once

#include <cstdint>
#include <string_view>

#include "core/base/bytes.h"
#include "core/base/fixed_text.h"
#include "core/sync/host_callback.h"
#include "media/search/channel_server.h"
#include "stravo/search.h"

namespace media {

static_assert(sizeof(SrchFileRecord) == 328);

// The data of one result frame.
struct SrchFileSvrRecord {
  core::FixedText<256> name;
  std::uint32_t valueA;
  std::uint32_t valueB;
  std::uint8_t reserved[32];
  std::uint32_t valueC;
  std::uint32_t valueD;
  std::uint32_t valueE;
  std::uint32_t valueF;
  std::uint32_t valueG;
};
static_assert(sizeof(SrchFileSvrRecord) == 316);

// What one start asks for.
struct SearchQuery {
  int year;
  int month;
  int day;
  int selector1;
  int selector2;
  int beginSecond;
  int endSecond;
};

// What the two kinds of search share: the device, the choice of server and the host's file
// callback. A derived class adds the channel. The public functions are for the host's threads.
class CISrchFile {
 public:
  virtual ~CISrchFile() = default;

  void SetRealServer(const char* host, int port) { server_.SetRealServer(host, port); }
  void SetSearchFileCB(void* user, SearchFileCallBack callback) { onFile_.Set(user, callback); }

  // Gives the export's result, whose sense differs between the two kinds.
  virtual int StartSearchFile(const SearchQuery& query) = 0;

 protected:
  CISrchFile(const char* deviceId, int fileType)
      : deviceId_(core::BoundedText(deviceId, sizeof deviceId_)), fileType_(fileType) {}

  // On the worker thread.
  void DeliverFile(const SrchFileSvrRecord& found) const;

  const core::DeviceId deviceId_;
  const int fileType_;
  ChannelServer server_;
  SearchQuery query_ = {};  // changes only while there is no worker

 private:
  core::HostCallback<SearchFileCallBack> onFile_;
};

// The texts of a record that comes back from the host, who may have dropped their terminators.
inline std::string_view NameOf(const SrchFileRecord& file) {
  return core::BoundedText(file.name, sizeof file.name - 1);
}
inline std::string_view DeviceOf(const SrchFileRecord& file) {
  return core::BoundedText(file.deviceId, sizeof file.deviceId - 1);
}

}  // namespace media
