#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/panel/panel_host.h"

namespace {

constexpr int kEnergyPage = 12;  // tree position
constexpr std::uint32_t kGetEnergy = 0x6600, kSetEnergy = 0x6500;
constexpr int kNormal = 2012, kLowPower = 2013, kDial3g = 2014, kNetworkOff = 2015, kWifiOn = 2016,
              kAudioOn = 1542;

struct EnergyPage : ::testing::Test {
  test::PanelHost host;

  void Open(const sim::Bytes& record) {
    host.device().Store(kGetEnergy, record);
    host.Display();
    host.ShowPage(kEnergyPage);
  }
};

TEST_F(EnergyPage, ShowsAndWritesTheRecord) {
  Open({1, 1, 0, 1});
  EXPECT_FALSE(host.Checked(kNormal));
  EXPECT_TRUE(host.Checked(kLowPower));
  EXPECT_TRUE(host.Checked(kDial3g));
  EXPECT_FALSE(host.Checked(kNetworkOff));
  EXPECT_TRUE(host.Checked(kWifiOn));
  host.Click(kDial3g);
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetEnergy), (sim::Bytes{1, 0, 0, 1}));

  // After the user picks a mode, a read shows the device's again.
  host.Click(kNormal);
  host.device().Store(kGetEnergy, {1, 0, 0, 0});
  host.Refresh();
  EXPECT_TRUE(host.Checked(kLowPower));
  EXPECT_FALSE(host.Checked(kNormal));
}

// A mode the page does not know leaves the radios as they were: with neither checked it is kept.
TEST_F(EnergyPage, KeepsAnUnknownModeUntilTheUserPicksOne) {
  Open({2, 0, 1, 0});
  EXPECT_FALSE(host.Checked(kNormal));
  EXPECT_FALSE(host.Checked(kLowPower));
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetEnergy), (sim::Bytes{2, 0, 1, 0}));
  host.Click(kLowPower);
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetEnergy), (sim::Bytes{1, 0, 1, 0}));
}

// The page's captions and its tree text are its own, whatever the language file says.
TEST(EnergyPageTexts, DoNotFollowTheLanguageFile) {
  for (const char* language : {"English.txt", "Chinese.txt", ""}) {
    SCOPED_TRACE(language);
    test::PanelHost host(language);
    host.Display();
    host.ShowPage(kEnergyPage);
    EXPECT_EQ(host.Text(kNormal), L"普通模式");
    EXPECT_EQ(host.Text(kNetworkOff), L"开机自动关闭网络模块");
    EXPECT_EQ(host.Text(kAudioOn), L"开机自动打开音频");
  }
}

}  // namespace
