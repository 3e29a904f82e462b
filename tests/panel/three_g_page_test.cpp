#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/panel/panel_host.h"
#include "tests/panel/record_bytes.h"

namespace {

constexpr int k3gPage = 5;  // tree position
constexpr std::uint32_t kGet3g = 0x5100, kSet3g = 0x5200;
constexpr int kEnable = 1804, kConnectState = 1805, kWanIp = 1807, kSignal = 1809, kOperator = 1813,
              kModuleName = 1814, kSimPresent = 2015;

struct Status {
  std::uint8_t enabled, connected;
  std::string_view wanIp;
  std::uint8_t signal, hasModule;
  std::string_view module;
  std::uint8_t hasSim, simOperator;

  // The 38 bytes of the record.
  sim::Bytes Bytes() const {
    sim::Bytes bytes(38);
    bytes[0] = enabled;
    bytes[1] = connected;
    test::PutText(bytes, 2, wanIp);
    bytes[18] = signal;
    bytes[19] = hasModule;
    test::PutText(bytes, 20, module);
    bytes[36] = hasSim;
    bytes[37] = simOperator;
    return bytes;
  }
};

TEST(ThreeGPage, ShowsTheModemState) {
  const struct {
    Status status;
    const wchar_t *connection, *signal, *simOperator, *module;
  } cases[] = {
      {{1, 1, "10.64.3.9", 3, 1, "EM770W", 1, 1}, L"Connected", L"60%", L"移动", L"EM770W"},
      {{0, 0, "", 0, 0, "EM770W", 0, 2}, L"Disconnected", L"0%", L"未知", L"未知"},
      {{1, 2, "10.64.3.9", 5, 1, "", 1, 0}, L"Connected", L"100%", L"联通", L""},
      {{1, 1, "10.64.3.9", 7, 1, "", 1, 2}, L"Connected", L"140%", L"电信", L""},
      {{1, 1, "10.64.3.9", 1, 1, "", 1, 3}, L"Connected", L"20%", L"未知", L""},
  };
  test::PanelHost host;
  host.device().Store(kGet3g, cases[0].status.Bytes());
  host.Display();
  host.ShowPage(k3gPage);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "signal " << int{c.status.signal} << ", operator "
                                    << int{c.status.simOperator});
    host.device().Store(kGet3g, c.status.Bytes());
    host.Refresh();
    EXPECT_EQ(host.Text(kConnectState), c.connection);
    EXPECT_EQ(host.Text(kWanIp), std::wstring(c.status.wanIp.begin(), c.status.wanIp.end()));
    EXPECT_EQ(host.Text(kSignal), c.signal);
    EXPECT_EQ(host.Text(kOperator), c.simOperator);
    EXPECT_EQ(host.Text(kModuleName), c.module);
    EXPECT_EQ(host.Checked(kSimPresent), c.status.hasSim != 0);
    EXPECT_EQ(host.Checked(kEnable), c.status.enabled != 0);
  }
}

// The status goes back as read, texts that fill their fields included; only the switch changes.
TEST(ThreeGPage, SetWritesTheSwitchAndKeepsTheStatus) {
  const Status status{1, 1, "100.100.100.100X", 4, 1, "ABCDEFGHIJKLMNOP", 1, 2};
  test::PanelHost host;
  host.device().Store(kGet3g, status.Bytes());
  host.Display();
  host.ShowPage(k3gPage);
  EXPECT_EQ(host.Text(kModuleName), L"ABCDEFGHIJKLMNOP");
  host.Click(kEnable);
  host.Set();
  sim::Bytes expected = status.Bytes();
  expected[0] = 0;
  EXPECT_EQ(host.device().LastSet(kSet3g), expected);
}

}  // namespace
