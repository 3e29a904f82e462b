#include "support/talvir/os/sound.h"

#include <windows.h>

#include <mmsystem.h>

#include <array>
#include <atomic>
#include <deque>

#include "core/os/event.h"
#include "talvir.h"

namespace talvir {
namespace {

constexpr WORD kSampleBytes = sizeof(std::int16_t);
constexpr WAVEFORMATEX kPcmFormat{.wFormatTag = WAVE_FORMAT_PCM,
                                  .nChannels = 1,
                                  .nSamplesPerSec = TALVIR_SAMPLE_RATE,
                                  .nAvgBytesPerSec = TALVIR_SAMPLE_RATE * kSampleBytes,
                                  .nBlockAlign = kSampleBytes,
                                  .wBitsPerSample = kSampleBytes * 8};

// The driver sets the flag from a thread of its own.
bool IsDone(WAVEHDR& header) { return std::atomic_ref(header.dwFlags).load() & WHDR_DONE; }

// Closing a device waits for the driver's threads to end, which they cannot while we are being
// unloaded under the loader lock. So the device, silent and holding no block of ours, is closed by
// a thread that runs nothing but that system function, in a library that is made to stay.
void CloseSoon(const char* function, void* device) {
  HMODULE system = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, "winmm.dll", &system)) return;
  const auto close = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void*>(GetProcAddress(system, function)));
  if (const HANDLE thread = CreateThread(nullptr, 0, close, device, 0, nullptr))
    CloseHandle(thread);
}

class WaveOutput final : public SoundOutput {
 public:
  ~WaveOutput() override {
    if (!device_) return;
    DropBacklog();
    CloseSoon("waveOutClose", device_);
  }

  bool Open() {
    return waveOutOpen(&device_, WAVE_MAPPER, &kPcmFormat, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR;
  }

  void Write(std::vector<std::int16_t> samples) override {
    Block& block = blocks_.emplace_back(Block{std::move(samples)});
    block.header.lpData = reinterpret_cast<char*>(block.samples.data());
    block.header.dwBufferLength = static_cast<DWORD>(block.samples.size() * kSampleBytes);
    waveOutPrepareHeader(device_, &block.header, sizeof(WAVEHDR));
    if (waveOutWrite(device_, &block.header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
      waveOutUnprepareHeader(device_, &block.header, sizeof(WAVEHDR));
      blocks_.pop_back();
    }
  }

  std::size_t Backlog() override {
    while (!blocks_.empty() && IsDone(blocks_.front().header)) FreeOldest();
    std::size_t samples = 0;
    for (const Block& block : blocks_) samples += block.samples.size();
    return samples;
  }

  void DropBacklog() override {
    waveOutReset(device_);
    while (!blocks_.empty()) FreeOldest();
  }

 private:
  struct Block {
    std::vector<std::int16_t> samples;
    WAVEHDR header{};
  };

  void FreeOldest() {
    waveOutUnprepareHeader(device_, &blocks_.front().header, sizeof(WAVEHDR));
    blocks_.pop_front();
  }

  HWAVEOUT device_ = nullptr;
  std::deque<Block> blocks_;  // the driver holds their addresses, which a deque keeps
};

class WaveInput final : public SoundInput {
 public:
  ~WaveInput() override {
    if (!device_) return;
    waveInReset(device_);
    for (Block& block : blocks_) waveInUnprepareHeader(device_, &block.header, sizeof(WAVEHDR));
    CloseSoon("waveInClose", device_);
  }

  bool Open() {
    if (!interrupted_ ||
        waveInOpen(&device_, WAVE_MAPPER, &kPcmFormat, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
      return false;
    }
    for (Block& block : blocks_) {
      block.header.lpData = block.pcm.data();
      block.header.dwBufferLength = TALVIR_CAPTURE_BLOCK;
      waveInPrepareHeader(device_, &block.header, sizeof(WAVEHDR));
      if (!Offer(block)) return false;
    }
    return waveInStart(device_) == MMSYSERR_NOERROR;
  }

  core::Buffer Read() override {
    while (!interrupted_.IsSet()) {
      Block& block = blocks_[next_];
      if (!IsDone(block.header)) {
        interrupted_.Wait(kPollMs);
        continue;
      }
      // A device that is unplugged hands its blocks back short.
      const bool whole = block.header.dwBytesRecorded == TALVIR_CAPTURE_BLOCK;
      core::Buffer pcm(block.pcm.begin(), block.pcm.end());
      Offer(block);
      next_ = (next_ + 1) % blocks_.size();
      if (whole) return pcm;
    }
    return {};
  }

  void Interrupt() override { interrupted_.Set(); }

 private:
  static constexpr std::size_t kBlockCount = 16;
  // The driver is given no event to signal: it would still do so when it is closed, after we are
  // gone.
  static constexpr std::uint32_t kPollMs = 10;

  struct Block {
    std::array<char, TALVIR_CAPTURE_BLOCK> pcm{};
    WAVEHDR header{};
  };

  bool Offer(Block& block) {
    block.header.dwFlags &= ~WHDR_DONE;
    return waveInAddBuffer(device_, &block.header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
  }

  HWAVEIN device_ = nullptr;
  os::Event interrupted_;
  std::array<Block, kBlockCount> blocks_;  // the driver fills them in turn
  std::size_t next_ = 0;
};

template <class Device>
std::unique_ptr<Device> OpenDevice() {
  auto device = std::make_unique<Device>();
  if (!device->Open()) return nullptr;
  return device;
}

}  // namespace

std::unique_ptr<SoundOutput> OpenSoundOutput() { return OpenDevice<WaveOutput>(); }
std::unique_ptr<SoundInput> OpenSoundInput() { return OpenDevice<WaveInput>(); }

}  // namespace talvir
