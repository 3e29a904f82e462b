/*
 * Checks the panel page that edits a record of seven equal centres and shows one centre at a time.
 * The fixture fills the record with different ports and addresses for each centre; Open hands it
 * to the simulated device and then shows the page. Tests edit through the real controls, press Set
 * and compare all the bytes that the device received with the expected record, so a change that
 * leaks into another centre fails too. A test that needs other starting bytes changes the record
 * before it calls Open.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/panel/panel_host.h"

namespace {

constexpr int kMidwarePage = 11;  // tree position
constexpr std::uint32_t kSetMidware = 0x3200, kGetMidware = 0x3300;
constexpr int kCenter = 1933, kAddress = 1658, kEnable = 1435, kUpload = 1671, kPort = 1094;
constexpr int kTransport = 1639, kSecondPort = 1100, kText = 1080;
// The fields lie without padding: 1 + 1 + 2 + 20 + 76 + 2 + 1 = 103.
constexpr std::size_t kCenterSize = 103;
constexpr std::string_view kAddresses[7] = {"10.20.30.1", "10.20.30.2", "10.20.30.3", "10.20.30.4",
                                            "10.20.30.5", "10.20.30.6", "10.20.30.7"};

// One centre of the record, spelled out.
struct Center {
  std::uint8_t enabled = 0;
  std::uint8_t transport = 0;
  std::uint16_t port = 0;
  // A view only: its characters must live until MidwareBytes::Set has copied them, as a temporary
  // string in the same call does.
  std::string_view address;
  std::string_view text;
  std::uint16_t secondPort = 0;
  std::uint8_t upload = 0;
};

// The whole record, 721 bytes: seven centres of 103 bytes.
struct MidwareBytes {
  sim::Bytes bytes = sim::Bytes(7 * kCenterSize);

  // Rewrites one centre and leaves the others alone. The index, 0 to 6, is not checked; centre
  // index 3 takes bytes 309 to 411.
  void Set(int index, const Center& center) {
    std::uint8_t* at = &bytes[static_cast<std::size_t>(index) * kCenterSize];
    // Without this, "depot" written over "bus-fleet" would keep the old "leet" behind it.
    std::fill(at, at + kCenterSize, 0);
    at[0] = center.enabled;
    at[1] = center.transport;
    // Low byte first: 6600 is 0x19C8 and is stored as C8 19.
    at[2] = static_cast<std::uint8_t>(center.port);
    at[3] = static_cast<std::uint8_t>(center.port >> 8);
    // Copies at most 20 characters and adds no terminator; a shorter address ends at the zeros
    // filled in above.
    center.address.copy(reinterpret_cast<char*>(at + 4), 20);
    center.text.copy(reinterpret_cast<char*>(at + 24), 76);
    at[100] = static_cast<std::uint8_t>(center.secondPort);
    at[101] = static_cast<std::uint8_t>(center.secondPort >> 8);
    at[102] = center.upload;
  }
};

struct MidwarePage : ::testing::Test {
  test::PanelHost host;
  MidwareBytes record;

  // Centre i: used, transport i % 2, ports 6600 + i and 7700 + i, address 10.20.30.<i + 1>.
  MidwarePage() {
    for (int i = 0; i < 7; ++i) {
      record.Set(i, {1, static_cast<std::uint8_t>(i % 2), static_cast<std::uint16_t>(6600 + i),
                     kAddresses[i], "bus-fleet", static_cast<std::uint16_t>(7700 + i), 1});
    }
  }

  void Open() {
    host.device().Store(kGetMidware, record.bytes);
    host.Display();
    host.ShowPage(kMidwarePage);
  }
};

TEST_F(MidwarePage, ShowsTheFirstCentreAndSendsAnUntouchedRecordBackAsRead) {
  // A 20-character address has no terminator, a text of 76 none either; neither is cut.
  record.Set(0, {1, 1, 6600, "10.200.300.400.50060", std::string(76, 'x'), 0, 0});
  Open();
  EXPECT_EQ(host.Selection(kCenter), 0);
  EXPECT_EQ(host.Text(kCenter), L"数据中心 1");
  EXPECT_TRUE(host.Checked(kEnable));
  EXPECT_FALSE(host.Checked(kUpload));
  EXPECT_EQ(host.Text(kPort), L"6600");
  EXPECT_EQ(host.Text(kSecondPort), L"0");
  EXPECT_EQ(host.Selection(kTransport), 1);
  EXPECT_EQ(host.Text(kAddress), L"255.255.255.255");  // does not convert
  EXPECT_EQ(host.Text(kText), std::wstring(76, L'x'));

  host.Set();
  // The address control shows another address than the one read, so an untouched address must not
  // be rebuilt from the control.
  EXPECT_EQ(host.device().LastSet(kSetMidware), record.bytes);
}

TEST_F(MidwarePage, SetCollectsTheCentreShownAndWritesAllSeven) {
  Open();
  // An edit of centre 3 is dropped when centre 4 is chosen before Set.
  host.Choose(kCenter, 2);
  EXPECT_EQ(host.Text(kPort), L"6602");
  host.Type(kPort, L"1");
  host.Choose(kCenter, 3);
  EXPECT_EQ(host.Text(kPort), L"6603");
  host.Type(kPort, L"9000");
  host.Choose(kTransport, 0);
  host.SetAddress(kAddress, 0xC0A80A0B);
  // The fixture has this set, so the click clears it.
  host.Click(kUpload);
  host.Type(kSecondPort, L"0");  // 0 passes
  host.Type(kText, L"depot");
  host.Set();

  // Only index 3 differs from what was read. Index 2 keeps port 6602, since its typed 1 was
  // dropped.
  record.Set(3, {1, 0, 9000, "192.168.10.11", "depot", 0, 0});
  EXPECT_EQ(host.device().LastSet(kSetMidware), record.bytes);
}

TEST_F(MidwarePage, RefreshShowsTheChosenCentreAgain) {
  Open();
  host.Choose(kCenter, 4);
  host.Refresh();
  EXPECT_EQ(host.Selection(kCenter), 4);
  EXPECT_EQ(host.Text(kPort), L"6604");
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetMidware), record.bytes);
}

TEST_F(MidwarePage, PortsOutOfRangeWithholdTheRecord) {
  Open();
  // One more than 16 bits can hold.
  host.Type(kPort, L"65536");
  host.Set();
  EXPECT_FALSE(host.device().LastSet(kSetMidware));
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0], L"Please input a correct port number (1 ~ 65535)");

  // The first port passes and stays collected when the second one fails.
  host.Type(kPort, L"65535");
  host.Type(kSecondPort, L"70000");
  host.Set();
  EXPECT_FALSE(host.device().LastSet(kSetMidware));
  EXPECT_EQ(host.Boxes().size(), 2u);

  host.Type(kSecondPort, L"7700");
  host.Set();
  // 65535 was not typed again, and the other fields keep the fixture's values.
  record.Set(0, {1, 0, 65535, "10.20.30.1", "bus-fleet", 7700, 1});
  EXPECT_EQ(host.device().LastSet(kSetMidware), record.bytes);
}

TEST_F(MidwarePage, AnUnusedCentreIsGreyedButStillCollected) {
  // Transport 2 has no item: no selection, and it goes back as it came.
  record.Set(1, {0, 2, 0, "10.20.30.2", "", 0, 0});
  Open();
  host.Choose(kCenter, 1);
  EXPECT_FALSE(host.Checked(kEnable));
  EXPECT_EQ(host.Selection(kTransport), -1);
  for (const int id : {kAddress, kPort, kSecondPort, kText, kTransport, kUpload}) {
    EXPECT_FALSE(IsWindowEnabled(host.Control(id))) << id;
  }
  // The choice of centre stays enabled, or the user could not leave an unused one.
  EXPECT_TRUE(IsWindowEnabled(host.Control(kCenter)));
  host.Set();
  // The expected record still holds transport 2, so a missing selection must not be collected as a
  // value.
  EXPECT_EQ(host.device().LastSet(kSetMidware), record.bytes);

  // The controls come back with the click itself, before any Set.
  host.Click(kEnable);
  EXPECT_TRUE(IsWindowEnabled(host.Control(kPort)));
}

TEST_F(MidwarePage, ARecordThatWasNeverReadIsNotWritten) {
  host.device().Fail(kGetMidware);
  host.Display();
  host.ShowPage(kMidwarePage);
  host.Set();
  // With no record read, Set has nothing valid to send back, and the user gets one message
  // instead.
  EXPECT_FALSE(host.device().LastSet(kSetMidware));
  EXPECT_EQ(host.Boxes().size(), 1u);
}

}  // namespace
