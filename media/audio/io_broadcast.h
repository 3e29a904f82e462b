#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "media/audio/io_talkback.h"

namespace media {

struct BcDevRecord {
  core::DeviceId deviceId;
  std::uint32_t channel;
  std::uint32_t reserved[2];
};
static_assert(sizeof(BcDevRecord) == 44);

// Speaks to a list of devices. The host's threads change the list; the server gets all of it when a
// stream starts and after each change.
class CIOBroadcast final : public CIOTalkback {
 public:
  CIOBroadcast() : CIOTalkback(MEDIA_REQ_BROADCAST) {}

  bool AddDevice(std::string_view deviceId, int channel);
  bool DelDevice(std::string_view deviceId, int channel);

 private:
  void OnStreamStart() override;
  void OnStreaming() override;
  void OnRecvPack(const core::StreamFrame& frame) override;
  void SendDevList();

  std::mutex listLock_;
  std::map<std::string, BcDevRecord> devices_;
  std::atomic<bool> listChanged_ = false;
};

}  // namespace media
