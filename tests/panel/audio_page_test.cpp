#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/panel/panel_host.h"

namespace {

constexpr int kAudioPage = 7;  // tree position
constexpr std::uint32_t kGetAudio = 0x1500, kSetAudio = 0x1600;
constexpr int kSwitch = 2002, kSampleRate = 1391, kEncoder = 1019, kBitWidth = 1396;

sim::Bytes Audio(std::uint8_t enabled, std::uint8_t encoder) {
  return {enabled, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, encoder, 0x7F};
}

bool CombosEnabled(const test::PanelHost& host) {
  const bool rate = IsWindowEnabled(host.Control(kSampleRate));
  EXPECT_EQ(IsWindowEnabled(host.Control(kEncoder)), rate);
  EXPECT_EQ(IsWindowEnabled(host.Control(kBitWidth)), rate);
  return rate;
}

struct AudioPage : ::testing::Test {
  test::PanelHost host;

  void Open(const sim::Bytes& record) {
    host.device().Store(kGetAudio, record);
    host.Display();
    host.ShowPage(kAudioPage);
  }
};

TEST_F(AudioPage, TheSwitchGreysTheListsAndSetKeepsTheUnusedBytes) {
  Open(Audio(1, 0));
  EXPECT_TRUE(host.Checked(kSwitch));
  EXPECT_TRUE(CombosEnabled(host));
  EXPECT_EQ(host.Selection(kEncoder), 0);
  EXPECT_EQ(host.Text(kSampleRate), L"8k");
  EXPECT_EQ(host.Text(kBitWidth), L"16");

  host.Click(kSwitch);
  EXPECT_FALSE(CombosEnabled(host));
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetAudio), Audio(0, 0));

  // Each read sets the switch and the lists again.
  host.device().Store(kGetAudio, Audio(1, 0));
  host.Refresh();
  EXPECT_TRUE(host.Checked(kSwitch));
  EXPECT_TRUE(CombosEnabled(host));
}

// An encoder that the list does not hold shows no selection and goes back as the device sent it.
TEST_F(AudioPage, KeepsAnEncoderWithoutItem) {
  Open(Audio(0, 3));
  EXPECT_FALSE(host.Checked(kSwitch));
  EXPECT_FALSE(CombosEnabled(host));
  EXPECT_EQ(host.Selection(kEncoder), -1);
  host.Click(kSwitch);
  EXPECT_TRUE(CombosEnabled(host));
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetAudio), Audio(1, 3));
}

}  // namespace
