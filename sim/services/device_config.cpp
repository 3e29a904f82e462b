#include "sim/services/device_config.h"

namespace sim {
namespace {

constexpr std::size_t kPieceSize = 4096;
constexpr std::uint32_t kConfigData = 16;

}  // namespace

void ServeDeviceConfig(Platform& platform, const Bytes& config) {
  Bytes frames;
  for (std::size_t offset = 0; offset < config.size(); offset += kPieceSize) {
    Append(frames, DataFrameBytes(offset, kConfigData, Slice(config, offset, kPieceSize)));
  }
  Append(frames, FrameBytes(kEndFrame));
  platform.data.AnswerRequest(kConfigDownload, 0, {}, frames);
}

}  // namespace sim
