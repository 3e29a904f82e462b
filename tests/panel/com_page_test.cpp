#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/panel/panel_host.h"

namespace {

constexpr int kComPage = 10;  // tree position
constexpr std::uint32_t kGetPtz = 0x0B00, kSetPtz = 0x0C00, kGetCom = 0x2700, kSetCom = 0x2800;
constexpr std::uint32_t kGetDeviceInfo = 0x2000;
constexpr int kChannel = 1216, kProtocol = 1234, kAddress = 1238, kPtzBaud = 1235;
constexpr int kPtzDataBits = 1236, kPtzStopBits = 1262, kPtzParity = 1237;
constexpr int kBaud = 1464, kDataBits = 1465, kStopBits = 1466, kParity = 1467;

void PutU32(sim::Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The RS232 record, 7 bytes.
sim::Bytes ComBytes(std::uint32_t baud, std::uint8_t dataBits, std::uint8_t stopBits,
                    std::uint8_t parity) {
  sim::Bytes bytes(7);
  PutU32(bytes, 0, baud);
  bytes[4] = dataBits;
  bytes[5] = stopBits;
  bytes[6] = parity;
  return bytes;
}

// The PTZ record of one channel, 45 bytes; its last four bytes are the device's own.
sim::Bytes PtzBytes(std::uint8_t channel, std::string_view protocol, std::uint32_t baud,
                    std::uint8_t dataBits, std::uint8_t stopBits, std::uint8_t parity,
                    std::uint8_t address) {
  sim::Bytes bytes(45);
  bytes[0] = channel;
  protocol.copy(reinterpret_cast<char*>(&bytes[1]), 32);
  PutU32(bytes, 33, baud);
  bytes[37] = dataBits;
  bytes[38] = stopBits;
  bytes[39] = parity;
  bytes[40] = address;
  for (int i = 41; i < 45; ++i) bytes[i] = static_cast<std::uint8_t>(0xC0 + i);
  return bytes;
}

sim::Bytes DeviceInfo(std::uint8_t channels) {
  sim::Bytes bytes(231);
  bytes[145] = channels;
  return bytes;
}

struct ComPage : ::testing::Test {
  test::PanelHost host;
  sim::Bytes com = ComBytes(115200, 8, 1, 0);

  void Open(std::uint8_t channels) {
    host.device().Store(kGetDeviceInfo, DeviceInfo(channels));
    host.device().Store(kGetCom, com);
    host.Display();
    host.ShowPage(kComPage);
  }

  std::vector<std::wstring> Items(int id) const {
    std::vector<std::wstring> items;
    const HWND list = host.Control(id);
    const auto count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      std::wstring text(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, i, 0)), L'\0');
      SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
      items.push_back(text);
    }
    return items;
  }

  std::vector<sim::Bytes> PtzRequests() {
    std::vector<sim::Bytes> requests;
    for (const auto& request : host.device().Requests()) {
      if (request.code == kGetPtz) requests.push_back(request.payload);
    }
    return requests;
  }
};

TEST_F(ComPage, ReadsAndWritesThePtzRecordOfTheChosenChannel) {
  const sim::Bytes first = PtzBytes(0, "PELCO-D", 9600, 8, 1, 0, 1);
  const sim::Bytes third = PtzBytes(2, "PELCO-P", 4800, 7, 2, 2, 3);
  host.device().Store(kGetPtz, first, {0});
  host.device().Store(kGetPtz, third, {2});
  Open(4);
  EXPECT_EQ(Items(kChannel),
            (std::vector<std::wstring>{L"Channel 1", L"Channel 2", L"Channel 3", L"Channel 4"}));
  EXPECT_EQ(host.Selection(kChannel), 0);
  EXPECT_EQ(host.Selection(kProtocol), 1);
  EXPECT_EQ(host.Text(kAddress), L"1");
  EXPECT_EQ(host.Text(kPtzBaud), L"9600");
  EXPECT_EQ(host.Text(kBaud), L"115200");
  EXPECT_EQ(host.Text(kDataBits), L"8");
  EXPECT_EQ(host.Text(kStopBits), L"1");
  EXPECT_EQ(host.Text(kParity), L"None");

  host.Choose(kChannel, 2);
  EXPECT_EQ(PtzRequests(), (std::vector<sim::Bytes>{{0}, {2}}));
  EXPECT_EQ(host.Selection(kProtocol), 0);
  EXPECT_EQ(host.Text(kPtzDataBits), L"7");
  EXPECT_EQ(host.Text(kPtzStopBits), L"2");
  EXPECT_EQ(host.Text(kPtzParity), L"Even");
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetPtz), third);
  EXPECT_EQ(host.device().LastSet(kSetCom), com);

  host.Type(kAddress, L"255");
  host.Choose(kPtzBaud, 10);
  host.Choose(kBaud, 13);
  host.Choose(kParity, 3);
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetPtz), PtzBytes(2, "PELCO-P", 115200, 7, 2, 2, 255));
  EXPECT_EQ(host.device().LastSet(kSetCom), ComBytes(380400, 8, 1, 3));
}

TEST_F(ComPage, AnUnknownProtocolJoinsTheListBeforeItsLastItem) {
  // A name that fills the field has no terminator, and goes back whole.
  const std::string longName(32, 'K');
  const sim::Bytes ptz = PtzBytes(0, longName, 9600, 8, 1, 0, 1);
  host.device().Store(kGetPtz, ptz, {0});
  Open(1);
  const std::wstring wideName(longName.begin(), longName.end());
  EXPECT_EQ(Items(kProtocol),
            (std::vector<std::wstring>{L"PELCO-P", L"PELCO-D", wideName, L"Sony EVI-D100/P"}));
  EXPECT_EQ(host.Selection(kProtocol), 2);
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetPtz), ptz);

  // An empty name leaves the selection, but is itself written back.
  const sim::Bytes unnamed = PtzBytes(0, "", 9600, 8, 1, 0, 1);
  host.device().Store(kGetPtz, unnamed, {0});
  host.Refresh();
  EXPECT_EQ(host.Selection(kProtocol), 2);
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetPtz), unnamed);

  host.Choose(kProtocol, 3);
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetPtz), PtzBytes(0, "Sony EVI-D100/P", 9600, 8, 1, 0, 1));
}

TEST_F(ComPage, ValuesThatTheListsLackShowNoSelectionAndGoBackAsRead) {
  // RS232 at 384000 (the list has 380400), stop bits 3; PTZ at 14400 with parity 3 and data bits 9.
  com = ComBytes(384000, 8, 3, 4);
  const sim::Bytes ptz = PtzBytes(0, "PELCO-P", 14400, 9, 0, 3, 7);
  host.device().Store(kGetPtz, ptz, {0});
  Open(1);
  EXPECT_EQ(host.Selection(kBaud), -1);
  EXPECT_EQ(host.Selection(kStopBits), -1);
  EXPECT_EQ(host.Text(kParity), L"Space");
  EXPECT_EQ(host.Selection(kPtzBaud), -1);
  EXPECT_EQ(host.Selection(kPtzDataBits), -1);
  EXPECT_EQ(host.Selection(kPtzStopBits), -1);
  EXPECT_EQ(host.Selection(kPtzParity), -1);
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetCom), com);
  EXPECT_EQ(host.device().LastSet(kSetPtz), ptz);
}

TEST_F(ComPage, AnAddressAbove255WithholdsOnlyThePtzRecord) {
  host.device().Store(kGetPtz, PtzBytes(0, "PELCO-D", 9600, 8, 1, 0, 1), {0});
  Open(2);
  host.Type(kAddress, L"256");
  host.Choose(kBaud, 0);
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetCom), ComBytes(110, 8, 1, 0));
  EXPECT_FALSE(host.device().LastSet(kSetPtz));
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0], L"请输入正确的地址位,介于(0~255)之间");

  host.Type(kAddress, L"");  // empty is 0
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetPtz), PtzBytes(0, "PELCO-D", 9600, 8, 1, 0, 0));
}

TEST_F(ComPage, WithoutChannelsThePtzRequestNamesNone) {
  const sim::Bytes ptz = PtzBytes(0, "PELCO-D", 9600, 8, 1, 0, 1);
  host.device().Store(kGetPtz, ptz);
  Open(0);
  EXPECT_TRUE(Items(kChannel).empty());
  EXPECT_EQ(PtzRequests(), (std::vector<sim::Bytes>{{}}));
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetPtz), ptz);
}

// A failed read of another channel leaves the first channel's settings in the page: they must
// not be written over the channel now chosen.
TEST_F(ComPage, APtzRecordIsOnlyWrittenToTheChannelItWasReadFor) {
  host.device().Store(kGetPtz, PtzBytes(0, "PELCO-D", 9600, 8, 1, 0, 1), {0});
  host.device().Fail(kGetPtz, {1});
  Open(2);
  host.Choose(kChannel, 1);
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetCom), com);
  EXPECT_FALSE(host.device().LastSet(kSetPtz));
  EXPECT_EQ(host.Boxes().size(), 1u);

  host.Choose(kChannel, 0);
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetPtz), PtzBytes(0, "PELCO-D", 9600, 8, 1, 0, 1));
}

// Tab walks down the left column of each group, then down the right one.
TEST_F(ComPage, TabWalksTheControlsInReadingOrder) {
  host.device().Store(kGetPtz, PtzBytes(0, "PELCO-D", 9600, 8, 1, 0, 1), {0});
  Open(2);
  SetForegroundWindow(host.host());
  SetFocus(host.Control(kChannel));
  std::vector<int> visited;
  for (int step = 0; step < 8; ++step) {
    EXPECT_TRUE(host.Offer({GetFocus(), WM_KEYDOWN, VK_TAB, 0}));
    visited.push_back(GetDlgCtrlID(GetFocus()));
  }
  EXPECT_EQ(visited, (std::vector<int>{kProtocol, kAddress, kPtzBaud, kPtzDataBits, kPtzStopBits,
                                       kPtzParity, kBaud, kDataBits}));
}

}  // namespace
