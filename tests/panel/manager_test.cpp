// The panel's frame: its tree, its buttons, and every packet that goes to the device and back.
#include <gtest/gtest.h>

#include <string>

#include "panel_host.h"
#include "record_bytes.h"

namespace {

constexpr std::uint32_t kGetDeviceInfo = 0x2000;
constexpr std::uint32_t kGetMaintenance = 0x1B00;
constexpr std::uint32_t kSetMaintenance = 0x1C00;
constexpr int kSysInfoPosition = 1;
constexpr int kMaintenancePosition = 13;
constexpr int kList = 1003;
constexpr int kDay = 1330;
constexpr int kHour = 1012;
constexpr int kEnable = 1435;
constexpr int kTree = 2000;
constexpr int kSetButton = 2001;
constexpr int kRefreshButton = 1004;
constexpr wchar_t kRefreshFirst[] =
    L"Please press Refresh first: these settings have not been read from the device.";

sim::Bytes DeviceInfo(const std::string& name) {
  sim::Bytes info(231, 0);
  test::PutText(info, 0, name);
  // The page lists this byte as a number in its fifth row, which gives the tests a second value to
  // watch beside the name.
  info[145] = 4;
  return info;
}

// Restart enabled on Wednesday at 02:00.
const sim::Bytes kRestart = {0x01, 0x03, 0, 0, 0, 0x20, 0x1C, 0, 0};

TEST(Manager, AskForTheDeviceInformationWithTheRightPacket) {
  test::PanelHost host;
  host.device().Store(kGetDeviceInfo, DeviceInfo("Bus"));
  host.Display();
  // Display alone sends this one request, for the page that is shown first.
  ASSERT_EQ(host.device().Requests().size(), 1u);
  // The code is little-endian at byte 8. The length at byte 12 and the checksum at the end are
  // big-endian. The checksum is the sum of all bytes before it: 578 for the first four, then 1 + 1
  // + 0x20 + 1, which makes 613 = 0x0265.
  const sim::Bytes expected = {0xAB, 0xBA, 0x3A, 0xA3, 0x01, 0x00, 0x01, 0x00,
                               0x00, 0x20, 0x00, 0x01, 0x00, 0x00, 0x02, 0x65};
  EXPECT_EQ(host.device().Requests()[0].op, 0);
  EXPECT_EQ(host.device().Requests()[0].packet, expected);
}

TEST(Manager, TheTreeListsThePagesInOrder) {
  test::PanelHost host;
  host.Display();
  // The order matters beyond looks: tests open pages by their position here, with the root at 0,
  // System Info at 1 and Maintenance at 13.
  const std::vector<std::wstring> expected = {
      L"控制面板",    L"System Info", L"General Setting", L"Network",    L"WIFI",
      L"3G Setting",  L"Video",       L"Audio Encode",    L"Record",     L"Alarm",
      L"Serial Port", L"Data Center", L"省电模式",        L"Maintenance"};
  EXPECT_EQ(host.TreeTexts(), expected);
}

TEST(Manager, WithoutALanguageFileTheTreeIsBlank) {
  test::PanelHost host("");
  host.Display();
  const auto texts = host.TreeTexts();
  // The items must still be there without their names, because pages are reached by position.
  ASSERT_EQ(texts.size(), 14u);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const bool named = i == 0 || i == 12;  // the root and the energy page
    EXPECT_EQ(texts[i].empty(), !named) << i;
  }
}

TEST(Manager, ButtonsSitBelowTheMiddle) {
  test::PanelHost host;
  host.Display();
  RECT client = {};
  GetClientRect(host.panel(), &client);
  // The expected places are worked out from the real client area. With a width of 600, Refresh
  // spans 170 to 270 and Set 330 to 430, which leaves 30 pixels on each side of the middle.
  const int cx = client.right, cy = client.bottom;
  const struct {
    int id;
    RECT rect;
    const wchar_t* text;
  } cases[] = {
      {kTree, {5, 10, 185, cy - 36}, nullptr},
      {kRefreshButton, {cx / 2 - 130, cy - 31, cx / 2 - 30, cy - 5}, L"刷新"},
      {kSetButton, {cx / 2 + 30, cy - 31, cx / 2 + 130, cy - 5}, L"设置"},
  };
  for (const auto& item : cases) {
    const HWND control = GetDlgItem(host.panel(), item.id);
    RECT rect = {};
    GetWindowRect(control, &rect);
    // A null source window means screen coordinates, and the count of 2 converts the rectangle as
    // its two corner points.
    MapWindowPoints(nullptr, host.panel(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_TRUE(EqualRect(&rect, &item.rect)) << item.id << ": " << rect.left << "," << rect.top
                                              << " " << rect.right << "," << rect.bottom;
    if (item.text) {
      wchar_t text[16] = {};
      GetWindowTextW(control, text, 16);
      EXPECT_STREQ(text, item.text);
    }
  }
}

// A reply is taken only when it is a whole, sound packet; otherwise the page keeps what it shows.
TEST(Manager, ABadReplyLeavesTheRecord) {
  const struct {
    const char* what;
    sim::Bytes reply;
  } cases[] = {
      {"wrong checksum",
       [] {
         sim::Bytes packet = sim::PanelDevice::Packet(kGetDeviceInfo, DeviceInfo("Other"));
         // Flips the lowest bit of the checksum and leaves the rest of the packet sound.
         packet.back() ^= 1;
         return packet;
       }()},
      {"shorter than a packet",
       [] {
         sim::Bytes packet = sim::PanelDevice::Packet(kGetDeviceInfo, {});
         // A packet without payload has 16 bytes, so this leaves 15, one less than the smallest
         // packet.
         packet.pop_back();
         return packet;
       }()},
      {"longer than the block", sim::PanelDevice::Packet(kGetDeviceInfo, sim::Bytes(1100, 'x'))},
  };
  for (const auto& item : cases) {
    test::PanelHost host;
    // A good read comes first, so that there are known values for the bad reply to spoil.
    host.device().Store(kGetDeviceInfo, DeviceInfo("Bus"));
    host.Display();
    // StoreRaw sets the reply as whole packet bytes, so that the damage reaches the panel
    // unchanged.
    host.device().StoreRaw(kGetDeviceInfo, item.reply);
    host.Refresh();
    // One request from Display and one from Refresh: the bad reply was really asked for, and the
    // page did not simply skip the read.
    EXPECT_EQ(host.device().Requests().size(), 2u) << item.what;
    EXPECT_EQ(host.ListRows(kList).at(0).at(1), L"Bus") << item.what;
    EXPECT_EQ(host.ListRows(kList).at(4).at(1), L"4") << item.what;
  }
}

TEST(Manager, AFailedHostCallLeavesTheRecord) {
  test::PanelHost host;
  host.device().Store(kGetDeviceInfo, DeviceInfo("Bus"));
  host.Display();
  host.device().Fail(kGetDeviceInfo);
  host.Refresh();
  // The list is neither emptied nor filled twice after the failed call.
  EXPECT_EQ(host.ListRows(kList).size(), 12u);
  EXPECT_EQ(host.ListRows(kList).at(0).at(1), L"Bus");
}

// A short reply fills what it holds; the rest of the record is zero, not its checksum.
TEST(Manager, AShortReplyIsZeroPadded) {
  test::PanelHost host;
  // Five of the nine bytes arrive. The missing four are the time, so checksum bytes taken for data
  // would show up as a time other than hour 0.
  host.device().Store(kGetMaintenance, {0x01, 0x03, 0, 0, 0});
  host.Display();
  host.ShowPage(kMaintenancePosition);
  EXPECT_EQ(host.Selection(kHour), 0);
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetMaintenance), (sim::Bytes{0x01, 0x03, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Manager, SetWritesTheCurrentPageOnly) {
  test::PanelHost host;
  host.device().Store(kGetDeviceInfo, DeviceInfo("Bus"));
  host.device().Store(kGetMaintenance, kRestart);
  host.Display();
  host.Set();  // the first page writes nothing
  EXPECT_TRUE(host.device().Sets().empty());
  host.ShowPage(kMaintenancePosition);
  host.Set();
  // Both Set presses together give one write, that of the maintenance page.
  ASSERT_EQ(host.device().Sets().size(), 1u);
  // The length field holds 9, and the sum is 578 + 1 + 1 + 0x1C + 1 + 9 + 64 for the payload = 682
  // = 0x02AA.
  const sim::Bytes expected = {0xAB, 0xBA, 0x3A, 0xA3, 0x01, 0x00, 0x01, 0x00, 0x00,
                               0x1C, 0x00, 0x01, 0x00, 0x09, 0x01, 0x03, 0,    0,
                               0,    0x20, 0x1C, 0,    0,    0x02, 0xAA};
  EXPECT_EQ(host.device().Sets()[0].packet, expected);
}

// A page is read when it is first shown and on Refresh, not each time it is shown.
TEST(Manager, PagesReadOnFirstShowAndOnRefresh) {
  test::PanelHost host;
  host.device().Store(kGetMaintenance, kRestart);
  host.Display();
  const auto reads = [&] {
    int count = 0;
    // The comparison adds 1 for each request with the maintenance code; requests of other pages
    // add 0.
    for (const auto& request : host.device().Requests()) count += request.code == kGetMaintenance;
    return count;
  };
  // Display reads only the page it shows, so this one has not been asked for yet.
  EXPECT_EQ(reads(), 0);
  host.ShowPage(kMaintenancePosition);
  host.ShowPage(kSysInfoPosition);
  host.ShowPage(kMaintenancePosition);
  // Going to another page and back adds no read.
  EXPECT_EQ(reads(), 1);
  host.Refresh();
  EXPECT_EQ(reads(), 2);
}

// Writing a record that was never read would put zeros over the device's settings.
TEST(Manager, ARecordNeverReadIsNotWritten) {
  test::PanelHost host;
  host.device().Fail(kGetMaintenance);
  host.Display();
  host.ShowPage(kMaintenancePosition);
  // An edit by the user does not make the record count as read, so both Set presses below are
  // refused, each with its own message.
  host.Click(kEnable);
  host.Set();
  host.Set();
  EXPECT_TRUE(host.device().Sets().empty());
  EXPECT_EQ(host.Boxes(), (std::vector<std::wstring>{kRefreshFirst, kRefreshFirst}));

  host.device().Store(kGetMaintenance, kRestart);
  host.Refresh();
  host.Set();
  // Refresh replaced the earlier click on the check box with the device's values, so what goes out
  // equals what was stored.
  EXPECT_EQ(host.device().LastSet(kSetMaintenance), kRestart);
  // Still the two messages from before: this Set went through without one.
  EXPECT_EQ(host.Boxes().size(), 2u);

  // A later failed read leaves a record that holds the device's settings all the same.
  host.device().Fail(kGetMaintenance);
  host.Refresh();
  host.Set();
  // The failed read does not take back the earlier good one, so this Set is the second write and
  // not a third message.
  EXPECT_EQ(host.device().Sets().size(), 2u);
}

TEST(Manager, WithoutConfigurationFunctionNothingIsSent) {
  test::PanelHost host;
  // With no function to call, the page still opens and its buttons still work, but nothing reaches
  // the device.
  host.exports().SetConfigFunction(nullptr, nullptr, 0);
  host.Display();
  host.ShowPage(kMaintenancePosition);
  host.Refresh();
  host.Set();
  EXPECT_TRUE(host.device().Requests().empty());
  EXPECT_EQ(host.Selection(kDay), 0);  // the zeroed record
  EXPECT_FALSE(host.Checked(kEnable));
}

}  // namespace
