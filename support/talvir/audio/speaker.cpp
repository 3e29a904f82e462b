#include "support/talvir/audio/speaker.h"

#include <algorithm>
#include <utility>

namespace talvir {
namespace {

constexpr int kPromptCushionMs = 60;
constexpr int kSmoothCushionMs = 300;
constexpr int kFirstBacklogLimitMs = 2000;
constexpr int kMostBacklogLimitMs = 60000;

constexpr std::size_t SamplesIn(int milliseconds) {
  return static_cast<std::size_t>(milliseconds) * (TALVIR_SAMPLE_RATE / 1000);
}

}  // namespace

Speaker::Speaker(DeviceOpener openDevice)
    : openDevice_(std::move(openDevice)),
      cushion_(SamplesIn(kSmoothCushionMs)),
      backlogLimit_(SamplesIn(kFirstBacklogLimitMs)) {}

int Speaker::Turn(bool on) {
  core::CAutoLock lock(lock_);
  if (!on) device_.reset();
  if (!on || device_) return TALVIR_OK;

  // Opening may wait for the loader lock, and a thread of ours must not wait behind that.
  lock.unlock();
  auto device = openDevice_();
  if (!device) return TALVIR_ERR_DEVICE;
  lock.lock();
  device_ = std::move(device);
  return TALVIR_OK;
}

int Speaker::SetMode(int mode, int backlogLimit) {
  if (mode != TALVIR_AUDIO_PROMPT && mode != TALVIR_AUDIO_SMOOTH) return TALVIR_ERR_ARGUMENT;
  const int cushion = mode == TALVIR_AUDIO_PROMPT ? kPromptCushionMs : kSmoothCushionMs;
  if (backlogLimit < 2 * cushion || backlogLimit > kMostBacklogLimitMs) return TALVIR_ERR_ARGUMENT;
  const core::CAutoLock lock(lock_);
  cushion_ = SamplesIn(cushion);
  backlogLimit_ = SamplesIn(backlogLimit);
  return TALVIR_OK;
}

void Speaker::SetVolume(int volume) {
  const core::CAutoLock lock(lock_);
  volume_ = std::clamp<int>(volume, 0, TALVIR_FULL_VOLUME);
}

int Speaker::InputHead(core::Bytes head) {
  const core::CAutoLock lock(lock_);
  decoder_ = G726Decoder();
  knownCodec_ = std::ranges::equal(head, core::AsBytes(kG726Head));
  return knownCodec_ ? TALVIR_OK : TALVIR_ERR_FORMAT;
}

int Speaker::InputFrame(core::Bytes frame) {
  const core::CAutoLock lock(lock_);
  if (!knownCodec_ || !IsAudioFrame(frame)) return TALVIR_ERR_FORMAT;
  // Also while silent, so that the decoder is in step when the sound is turned on.
  Samples samples = decoder_.Decode(frame);
  if (device_) Play(std::move(samples));
  return TALVIR_OK;
}

void Speaker::Reset() {
  const core::CAutoLock lock(lock_);
  if (device_) device_->DropBacklog();
  decoder_ = G726Decoder();
  knownCodec_ = true;
}

void Speaker::Play(Samples samples) {
  // The system's volume would be that of the whole process.
  for (std::int16_t& sample : samples) {
    sample = static_cast<std::int16_t>(sample * volume_ / TALVIR_FULL_VOLUME);
  }
  if (device_->Backlog() > backlogLimit_) device_->DropBacklog();
  if (device_->Backlog() == 0) device_->Write(Samples(cushion_));
  device_->Write(std::move(samples));
}

}  // namespace talvir
