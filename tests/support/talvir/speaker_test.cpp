/*
 * Tests the speaker without a sound card. The fixture cuts a tone into frames, encodes them as
 * G.726 and hands them to the speaker, whose output is a fake that only collects samples in a
 * queue the test can read. Since nothing drains that queue by itself, its length shows exactly how
 * much cushion, sound and dropping took place, and its tail can be compared with the tone.
 */
#include "support/talvir/audio/speaker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/wire.h"
#include "tests/harness/pictures.h"

namespace talvir {
namespace {

// At 8 samples a millisecond these are 40 ms, 60 ms and 300 ms.
constexpr std::size_t kFrameSamples = 320;
constexpr std::size_t kPromptCushion = 480;
constexpr std::size_t kSmoothCushion = 2400;

// A device that plays nothing until the test empties `waiting`.
struct FakeOutput final : SoundOutput {
  explicit FakeOutput(Samples& queue) : waiting(queue) {}
  void Write(Samples samples) override {
    waiting.insert(waiting.end(), samples.begin(), samples.end());
  }
  std::size_t Backlog() override { return waiting.size(); }
  void DropBacklog() override { waiting.clear(); }

  // The queue belongs to the fixture, which declares it before the speaker, so it outlives the
  // output that refers to it.
  Samples& waiting;
};

class SpeakerTest : public testing::Test {
 protected:
  // Sends the next frames of the tone through the encoder to the speaker.
  void Speak(int frames) {
    for (; frames > 0; --frames, spoken_ += kFrameSamples) {
      // Offsets are in bytes and spoken_ is in samples, hence the factor 2.
      const auto pcm = sim::Slice(tone_, 2 * spoken_, 2 * kFrameSamples);
      EXPECT_EQ(speaker_.InputFrame(encoder_.Encode(pcm)), 0);
    }
  }

  // How closely the last frame in the device follows the tone at this gain, in decibels.
  double Fidelity(double gain) const {
    double signal = 0;
    double noise = 0;
    for (std::size_t back = 1; back <= kFrameSamples; ++back) {
      const double sent = gain * static_cast<std::int16_t>(sim::U16At(tone_, 2 * (spoken_ - back)));
      signal += sent * sent;
      noise += std::pow(waiting_.at(waiting_.size() - back) - sent, 2);
    }
    // The 30 dB asked for below means noise with a thousandth of the signal's power.
    return 10 * std::log10(signal / noise);
  }

  const sim::Bytes tone_ = test::ReadClip("tone.pcm");
  std::size_t spoken_ = 0;
  G726Encoder encoder_;
  Samples waiting_;
  Speaker speaker_{[this] { return std::make_unique<FakeOutput>(waiting_); }};
};

TEST_F(SpeakerTest, SoundSurvivesEncodingAndDecodingAtTheVolumeSet) {
  Speak(3);
  EXPECT_EQ(waiting_, Samples());
  EXPECT_EQ(speaker_.Turn(true), 0);
  // 65535 is expected to sound the same as 100, at full gain.
  const std::pair<int, double> kGains[] = {{100, 1}, {25, 0.25}, {65535, 1}};
  for (const auto& [volume, gain] : kGains) {
    speaker_.SetVolume(volume);
    Speak(1);
    EXPECT_GT(Fidelity(gain), 30) << volume;
  }
  waiting_.clear();
  speaker_.Turn(false);
  Speak(1);
  EXPECT_EQ(waiting_, Samples());
}

TEST_F(SpeakerTest, ADeviceThatRanDryGetsSilenceFirstAndTooMuchBacklogIsDropped) {
  speaker_.Turn(true);
  Speak(2);
  // The cushion comes once, before the first frame: 2400 + 2 * 320 = 3040 samples.
  EXPECT_EQ(waiting_.size(), kSmoothCushion + 2 * kFrameSamples);
  speaker_.Reset();
  EXPECT_EQ(waiting_, Samples());

  EXPECT_EQ(speaker_.SetMode(0, 800), 0);
  Speak(19);  // 60 ms and 19 times 40
  // The 19th frame finds 780 ms waiting and is still added, which makes 820.
  EXPECT_EQ(waiting_.size(), kPromptCushion + 19 * kFrameSamples);
  Speak(1);
  // The 20th finds 820 ms, above the limit of 800, so the backlog goes and the frame starts afresh
  // behind a new cushion: 480 + 320 = 800 samples.
  EXPECT_EQ(waiting_.size(), kPromptCushion + kFrameSamples);

  EXPECT_EQ(speaker_.SetMode(2, 800), TALVIR_ERR_ARGUMENT);
  EXPECT_EQ(speaker_.SetMode(1, 599), TALVIR_ERR_ARGUMENT);
}

}  // namespace
}  // namespace talvir
