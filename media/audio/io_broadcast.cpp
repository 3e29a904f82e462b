#include "media/audio/io_broadcast.h"

#include "core/log/debug_trace.h"
#include "stravo/audio.h"

namespace media {
namespace {

// As many as the 16-bit length of one frame can announce.
static_assert(STRAVO_MAX_BROADCAST_DEVICES ==
              (UINT16_MAX - sizeof(core::StreamHeader) - sizeof(std::uint32_t)) /
                  sizeof(BcDevRecord));

struct BcDevStatus {
  core::DeviceId deviceId;
  std::uint32_t unused;
  std::int32_t status;
};
static_assert(sizeof(BcDevStatus) == 40);

// The list goes out in the order of these keys.
std::string MakeKey(const core::DeviceId& deviceId, int channel) {
  return std::string(deviceId.view()) + '&' + std::to_string(channel);
}

}  // namespace

bool CIOBroadcast::AddDevice(std::string_view deviceId, int channel) {
  const BcDevRecord record{deviceId, static_cast<std::uint32_t>(channel)};
  const std::lock_guard lock(listLock_);
  if (devices_.size() == STRAVO_MAX_BROADCAST_DEVICES) return false;
  if (!devices_.emplace(MakeKey(deviceId, channel), record).second) return false;
  if (devices_.size() == 1) SetDevice(deviceId, 0, 0);
  listChanged_ = true;
  return true;
}

bool CIOBroadcast::DelDevice(std::string_view deviceId, int channel) {
  const std::lock_guard lock(listLock_);
  if (devices_.erase(MakeKey(deviceId, channel)) == 0) return false;
  listChanged_ = true;
  return true;
}

void CIOBroadcast::OnStreamStart() {
  CIOTalkback::OnStreamStart();
  if (NotifyMsg(MEDIA_MSG_OK)) SendDevList();
}

void CIOBroadcast::OnStreaming() {
  CIOTalkback::OnStreaming();
  if (listChanged_) SendDevList();
}

void CIOBroadcast::OnRecvPack(const core::StreamFrame& frame) {
  if (frame.type != core::STREAM_TYPE_BC_STATUS) return;
  if (const auto record = core::ReadRecord<BcDevStatus>(frame.payload)) {
    core::DebugTrace("CIOBroadcast::OnRecvPack Device:%s, Status:%d",
                     std::string(record->deviceId.view()).c_str(), record->status);
  }
}

void CIOBroadcast::SendDevList() {
  std::unique_lock lock(listLock_);
  listChanged_ = false;
  const std::uint32_t count = devices_.size();
  const std::size_t payloadSize = sizeof count + count * sizeof(BcDevRecord);
  core::Buffer packet =
      core::Concat(core::PackStreamHeader(core::STREAM_TYPE_BC_DEVLIST, payloadSize), count);
  for (const auto& [key, record] : devices_) core::Append(packet, core::AsBytes(record));
  lock.unlock();
  session().Send(packet);
}

}  // namespace media
