#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/panel/panel_host.h"

namespace {

constexpr int kWifiPage = 4;  // tree position
constexpr std::uint32_t kGetScan = 0x5600, kGetIp = 0x5700, kSetIp = 0x5800;
constexpr std::uint32_t kGetLink = 0x5900, kSetLink = 0x5A00;
constexpr int kList = 1829, kSearch = 1839, kEssid = 1818, kSignal = 1840, kKey = 1820;
constexpr int kState = 1830, kEnable = 1822, kClose = 1823, kStaticIp = 1066, kDhcp = 1065;
constexpr int kIp = 1067, kMask = 1068, kGateway = 1069, kMac = 1501, kDefaultGateway = 1828;

void Put(sim::Bytes& bytes, std::size_t offset, std::string_view text) {
  text.copy(reinterpret_cast<char*>(&bytes[offset]), text.size());
}

// The wireless interface's record, 91 bytes, spelled out.
struct IpBytes {
  sim::Bytes bytes = sim::Bytes(91);

  IpBytes(std::string_view mac, std::string_view ip, std::string_view mask,
          std::string_view gateway, std::uint8_t dhcp, std::uint8_t enabled,
          std::uint8_t defaultGateway) {
    Put(bytes, 0, mac);
    Put(bytes, 24, ip);
    Put(bytes, 40, mask);
    Put(bytes, 56, gateway);
    for (int i = 72; i < 88; ++i) bytes[i] = static_cast<std::uint8_t>(0xA0 + i);  // kept
    bytes[88] = dhcp;
    bytes[89] = enabled;
    bytes[90] = defaultGateway;
  }
};

// The link record, 99 bytes.
sim::Bytes LinkBytes(std::string_view essid, std::string_view key, std::uint8_t state,
                     std::uint8_t signal, std::uint8_t security) {
  sim::Bytes bytes(99);
  Put(bytes, 0, essid);
  Put(bytes, 32, key);
  bytes[96] = state;
  bytes[97] = signal;
  bytes[98] = security;
  return bytes;
}

// Access points of a scan, 36 bytes each.
sim::Bytes ApBytes(std::string_view essid, std::uint8_t security, std::uint8_t signal) {
  sim::Bytes bytes(36);
  Put(bytes, 0, essid);
  bytes[32] = security;
  bytes[33] = signal;
  bytes[34] = 0xEE;  // not used
  return bytes;
}

sim::Bytes Join(std::vector<sim::Bytes> parts) {
  sim::Bytes joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

const std::string kFullMac = "00:1A:2B:3C:4D:5E-wlan0.";            // 24 bytes, no terminator
const std::string kFullEssid = "depot-north-yard-access-point-01";  // 32 bytes, no terminator

struct WifiPage : ::testing::Test {
  test::PanelHost host;
  IpBytes ip{kFullMac, "192.168.1.20", "255.255.255.0", "192.168.1.1", 0, 1, 1};
  sim::Bytes link = LinkBytes(kFullEssid, "secret99", 1, 3, 3);

  void Open() {
    host.device().Store(kGetIp, ip.bytes);
    host.device().Store(kGetLink, link);
    host.Display();
    host.ShowPage(kWifiPage);
  }

  int RowImage(int row) const {
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    SendMessageW(host.Control(kList), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return item.iImage;
  }

  // A double click on a row of the list, or below the last one.
  void DoubleClick(int row) {
    const HWND list = host.Control(kList);
    RECT first{LVIR_BOUNDS};
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    const int height = first.bottom - first.top;
    const int x = first.left + 20, y = first.top + height * row + height / 2;
    SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
    host.Pump();
  }

  // Each pair of radios shows one choice.
  void ExpectRadios(bool enabled, bool dhcp) const {
    EXPECT_EQ(host.Checked(kEnable), enabled);
    EXPECT_EQ(host.Checked(kClose), !enabled);
    EXPECT_EQ(host.Checked(kDhcp), dhcp);
    EXPECT_EQ(host.Checked(kStaticIp), !dhcp);
  }

  HICON SignalIcon() const {
    return reinterpret_cast<HICON>(SendMessageW(host.Control(kSignal), STM_GETICON, 0, 0));
  }
};

TEST_F(WifiPage, ShowsTheDeviceAndSendsAnUntouchedPageBackAsRead) {
  Open();
  ExpectRadios(true, false);
  EXPECT_EQ(host.Text(kIp), L"192.168.1.20");
  EXPECT_EQ(host.Text(kMask), L"255.255.255.0");
  EXPECT_EQ(host.Text(kGateway), L"192.168.1.1");
  EXPECT_TRUE(host.Checked(kDefaultGateway));
  // Texts that fill their fields are shown whole and end there.
  EXPECT_EQ(host.Text(kMac), std::wstring(kFullMac.begin(), kFullMac.end()));
  EXPECT_EQ(host.Text(kEssid), std::wstring(kFullEssid.begin(), kFullEssid.end()));
  EXPECT_EQ(host.Text(kKey), L"secret99");
  EXPECT_EQ(host.Text(kState), L"Connected");
  EXPECT_NE(SignalIcon(), nullptr);

  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetIp), ip.bytes);
  EXPECT_EQ(host.device().LastSet(kSetLink), link);
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(WifiPage, SendsWhatTheUserChanged) {
  Open();
  host.Click(kClose);
  host.Click(kDhcp);
  host.Click(kDefaultGateway);
  host.SetAddress(kGateway, 0x0A0000FE);
  host.Type(kEssid, L"yard");
  host.Type(kKey, L"k3y");
  host.Set();

  IpBytes ipSent{kFullMac, "192.168.1.20", "255.255.255.0", "10.0.0.254", 1, 0, 0};
  EXPECT_EQ(host.device().LastSet(kSetIp), ipSent.bytes);
  EXPECT_EQ(host.device().LastSet(kSetLink), LinkBytes("yard", "k3y", 1, 3, 3));
}

TEST_F(WifiPage, ARecordOffShowsCloseAndAnAddressThatDoesNotConvertIsKept) {
  ip = IpBytes{"", "", "no address", "10.1.2.3", 1, 0, 0};
  link = LinkBytes("", "", 0, 0, 0);
  Open();
  ExpectRadios(false, true);
  EXPECT_EQ(host.Text(kMask), L"255.255.255.255");
  EXPECT_EQ(host.Text(kState), L"No Connect");
  EXPECT_EQ(SignalIcon(), nullptr);  // no link: the icon stays as it was

  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetIp), ip.bytes);
  EXPECT_EQ(host.device().LastSet(kSetLink), link);
}

TEST_F(WifiPage, SearchListsWholeEntriesAndAFailedScanKeepsTheLastList) {
  Open();
  // Signals 0 and 9 are out of range and show one bar; security 4 is none. Trailing bytes that
  // make no whole entry are ignored.
  sim::Bytes scan = Join({ApBytes(kFullEssid, 3, 4), ApBytes("guest", 4, 0),
                          ApBytes("workshop", 1, 9), sim::Bytes{1, 2, 3, 4, 5}});
  host.device().Store(kGetScan, scan);
  host.Click(kSearch);
  const std::wstring fullEssid(kFullEssid.begin(), kFullEssid.end());
  const std::vector<std::vector<std::wstring>> rows = {
      {fullEssid, L"WPA-PSK/WPA2-PSK"}, {L"guest", L"None"}, {L"workshop", L"WEP"}};
  EXPECT_EQ(host.ListRows(kList), rows);
  EXPECT_EQ(RowImage(0), 3);
  EXPECT_EQ(RowImage(1), 0);
  EXPECT_EQ(RowImage(2), 0);

  host.device().Fail(kGetScan);
  host.Click(kSearch);
  EXPECT_EQ(host.ListRows(kList), rows);

  host.device().Store(kGetScan, {});
  host.Click(kSearch);
  EXPECT_TRUE(host.ListRows(kList).empty());
}

TEST_F(WifiPage, ADoubleClickTakesTheAccessPointsNameAndSecurity) {
  link = LinkBytes("depot", "secret99", 1, 2, 3);
  Open();
  const HICON linkIcon = SignalIcon();
  host.device().Store(kGetScan, Join({ApBytes("depot", 3, 5), ApBytes("guest", 2, 4)}));
  host.Click(kSearch);

  DoubleClick(1);
  EXPECT_EQ(host.Text(kEssid), L"guest");
  EXPECT_EQ(host.Text(kKey), L"");
  EXPECT_EQ(host.Text(kState), L"No Connect");
  EXPECT_EQ(SignalIcon(), linkIcon);  // another network leaves the icon

  DoubleClick(5);  // below the last row: nothing
  EXPECT_EQ(host.Text(kEssid), L"guest");

  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetLink), LinkBytes("guest", "", 1, 2, 2));

  // The current link's row keeps its state, and shows the link's signal, not the scan's.
  DoubleClick(0);
  EXPECT_EQ(host.Text(kEssid), L"depot");
  EXPECT_EQ(host.Text(kState), L"Connected");
  EXPECT_EQ(SignalIcon(), linkIcon);
}

TEST_F(WifiPage, ALinkSignalOutOfRangeShowsTheNoSignalIcon) {
  link = LinkBytes("depot", "", 1, 2, 0);
  Open();
  const HICON twoBars = SignalIcon();
  link = LinkBytes("depot", "", 1, 9, 0);
  host.device().Store(kGetLink, link);
  host.Refresh();
  const HICON noSignal = SignalIcon();
  EXPECT_NE(noSignal, nullptr);
  EXPECT_NE(noSignal, twoBars);
}

TEST_F(WifiPage, ARecordThatWasNeverReadIsNotWritten) {
  host.device().Store(kGetIp, ip.bytes);
  host.device().Fail(kGetLink);
  host.Display();
  host.ShowPage(kWifiPage);
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetIp), ip.bytes);
  EXPECT_FALSE(host.device().LastSet(kSetLink));
  EXPECT_EQ(host.Boxes().size(), 1u);

  host.device().Store(kGetLink, link);
  host.Refresh();
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetLink), link);
}

// The page owns the list's signal pictures. A list that destroyed them with its window would
// leave the page to destroy them a second time when the panel goes.
TEST_F(WifiPage, TheListLeavesItsSignalPicturesToThePage) {
  Open();
  const auto images = reinterpret_cast<HIMAGELIST>(
      SendMessageW(host.Control(kList), LVM_GETIMAGELIST, LVSIL_SMALL, 0));
  ASSERT_EQ(ImageList_GetImageCount(images), 5);
  DestroyWindow(host.host());  // a host may close its window before it unloads the panel
  EXPECT_EQ(ImageList_GetImageCount(images), 5);
}

}  // namespace
