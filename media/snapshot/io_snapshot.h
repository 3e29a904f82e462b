#pragma once

#include <string_view>

#include "core/sync/host_callback.h"
#include "media/object/io_base.h"
#include "stravo/snapshot.h"

namespace media {

// Fetches the pictures of one channel, once: it does not start over after a failure. The public
// functions are for the host's threads; the callback runs on the network pool's.
class CIOSnapshot final : public CIOBase {
 public:
  CIOSnapshot(std::string_view deviceId, int channel);

  void SetSnapDataCB(void* user, SnapDataCallBack callback) { onPicture_.Set(user, callback); }
  bool StartSnapshot() { return Start(); }

 private:
  core::Buffer FillAddrReq() const override;
  core::Buffer FillStreamReq() override { return FillAddrReq(); }
  void OnRecvPack(const core::StreamFrame& frame) override;
  void OnStreaming() override { SendKeepAlive(); }

  void OnDataFrame(const core::DataFrame& frame);
  void End(int code);

  core::HostCallback<SnapDataCallBack> onPicture_;
};

}  // namespace media
