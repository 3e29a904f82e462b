/*
 * Drives the general settings page through a simulated device and checks the bytes that come back
 * from it. Each test prepares the device, shows the page, acts on its controls and then looks at
 * the last record written. The device record and the clock travel under separate codes, so several
 * tests also check that writing one leaves the other alone. The device must have its replies, or
 * be offline, before the page is shown, since showing it is what fills the controls.
 */
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "tests/panel/panel_host.h"
#include "tests/panel/record_bytes.h"

namespace {

constexpr int kGeneralPage = 2;  // tree position
constexpr std::uint32_t kGetTime = 0x0300, kSetTime = 0x0400;
constexpr std::uint32_t kGetDeviceInfo = 0x2000, kSetDeviceInfo = 0x2100;
constexpr int kDate = 1006, kTime = 1007, kSetTimeButton = 1008, kPcSync = 1009;
constexpr int kLanguage = 1013, kStandard = 1015, kName = 1456, kSerial = 1458;

// The device information record, 231 bytes, spelled out.
struct DeviceInfoBytes {
  sim::Bytes bytes = sim::Bytes(231);

  DeviceInfoBytes(std::string_view name, std::string_view serial, std::uint8_t language,
                  std::uint8_t standard) {
    test::PutText(bytes, 0, name);
    test::PutText(bytes, 56, serial);
    test::PutText(bytes, 72, "HW 2.1");
    test::PutText(bytes, 104, "SW 1.0.7");
    // These six bytes become 4 to 9, all different, so a swapped pair would show in the
    // comparison.
    for (int i = 145; i <= 150; ++i) bytes[i] = static_cast<std::uint8_t>(i - 141);
    // The cast wraps: byte 151 gets 0x80 + 151 = 279, stored as 23. None of these bytes is zero,
    // so a Set that cleared the hidden part of the record would fail the comparison.
    for (int i = 151; i < 227; ++i) bytes[i] = static_cast<std::uint8_t>(0x80 + i);  // not shown
    bytes[227] = language;
    bytes[228] = standard;
    bytes[229] = 1;
    bytes[230] = 2;
  }
};

SYSTEMTIME PickerTime(const test::PanelHost& host, int id) {
  SYSTEMTIME time = {};
  SendMessageW(host.Control(id), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
  return time;
}

struct GeneralPage : ::testing::Test {
  test::PanelHost host;

  void Open(const DeviceInfoBytes& info) {
    host.device().Store(kGetDeviceInfo, info.bytes);
    // The year is little-endian: 0xDC + 0x07 * 256 = 2012. Each of the other fields takes one
    // byte.
    host.device().Store(kGetTime,
                        {0xDC, 0x07, 0x06, 0x0E, 0x09, 0x05, 0x1E});  // 2012-06-14 09:05:30
    host.Display();
    host.ShowPage(kGeneralPage);
  }
};

TEST_F(GeneralPage, ShowsTheDeviceAndWritesTheEditedRecordWhole) {
  // A serial number that fills its field has no terminator; it must survive the round trip.
  DeviceInfoBytes info("Bus 17", "ABCDEFGHIJKLMNOP", 1, 1);
  Open(info);
  EXPECT_EQ(host.Text(kName), L"Bus 17");
  EXPECT_EQ(host.Text(kSerial), L"ABCDEFGHIJKLMNOP");
  EXPECT_EQ(host.Selection(kLanguage), 1);  // English
  EXPECT_EQ(host.Selection(kStandard), 1);  // NTSC
  const SYSTEMTIME date = PickerTime(host, kDate);
  EXPECT_EQ((std::array{date.wYear, date.wMonth, date.wDay}), (std::array<WORD, 3>{2012, 6, 14}));
  const SYSTEMTIME time = PickerTime(host, kTime);
  EXPECT_EQ((std::array{time.wHour, time.wMinute}), (std::array<WORD, 2>{9, 5}));

  host.Type(kName, L"Depot 3");
  host.Choose(kLanguage, 0);
  host.Choose(kStandard, 0);
  host.Set();

  // The first language item is written as 2, while the first standard item is written as 0. The
  // rest is built as before, so the comparison also covers the bytes without a control.
  DeviceInfoBytes expected("Depot 3", "ABCDEFGHIJKLMNOP", 2, 0);
  EXPECT_EQ(host.device().LastSet(kSetDeviceInfo), expected.bytes);
  EXPECT_FALSE(host.device().LastSet(kSetTime));  // Set does not touch the clock
}

TEST_F(GeneralPage, KeepsValuesThatTheListsDoNotHold) {
  // Language 3 shows as Chinese, which Set writes; video standard 2 has no item and is kept.
  Open(DeviceInfoBytes("Bus 17", "S1", 3, 2));
  EXPECT_EQ(host.Selection(kLanguage), 0);
  EXPECT_EQ(host.Selection(kStandard), -1);
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetDeviceInfo), DeviceInfoBytes("Bus 17", "S1", 2, 2).bytes);
}

TEST_F(GeneralPage, TheSetButtonSendsThePickedMinute) {
  Open(DeviceInfoBytes("Bus 17", "S1", 2, 0));
  // The device reported 30 seconds, but the record sent from the pickers ends in 0.
  host.Click(kSetTimeButton);
  EXPECT_EQ(host.device().LastSet(kSetTime),
            (sim::Bytes{0xDC, 0x07, 0x06, 0x0E, 0x09, 0x05, 0x00}));
  EXPECT_FALSE(host.device().LastSet(kSetDeviceInfo));
}

// The clock buttons do not wait for a successful read.
TEST_F(GeneralPage, PcSyncSendsThePcClockEvenWhenNothingWasRead) {
  // The device is offline only while the page is shown, so that its read fails. It is back before
  // the click, so the clock record can arrive.
  host.device().SetOffline(true);
  host.Display();
  host.ShowPage(kGeneralPage);
  host.device().SetOffline(false);
  host.Click(kPcSync);
  // Taken after the click, so the clock sent should be the earlier of the two.
  SYSTEMTIME now;
  GetLocalTime(&now);

  const auto sent = host.device().LastSet(kSetTime);
  ASSERT_TRUE(sent);
  ASSERT_EQ(sent->size(), 7u);
  SYSTEMTIME clock = {};
  clock.wYear = static_cast<WORD>(test::GetLittle(*sent, 0, 2));
  clock.wMonth = (*sent)[2];
  clock.wDay = (*sent)[3];
  clock.wHour = (*sent)[4];
  clock.wMinute = (*sent)[5];
  clock.wSecond = (*sent)[6];
  // As file times the clocks compare as single numbers, even if a minute or a day turns over in
  // between.
  FILETIME sentFile, nowFile;
  ASSERT_TRUE(SystemTimeToFileTime(&clock, &sentFile));
  SystemTimeToFileTime(&now, &nowFile);
  const auto ticks = [](FILETIME file) {
    // The high half is widened before the shift; shifting a 32-bit value by 32 is undefined.
    return static_cast<std::int64_t>(file.dwHighDateTime) << 32 | file.dwLowDateTime;
  };
  const std::int64_t second = 10'000'000;
  // The record has no milliseconds, so the sent time may lag by almost a second before the click
  // takes any time.
  EXPECT_LE(ticks(nowFile) - ticks(sentFile), 5 * second);
  EXPECT_GE(ticks(nowFile) - ticks(sentFile), -second);
  // The pickers follow.
  EXPECT_EQ(PickerTime(host, kDate).wDay, clock.wDay);
  EXPECT_EQ(PickerTime(host, kTime).wMinute, clock.wMinute);
  EXPECT_FALSE(host.device().LastSet(kSetDeviceInfo));
}

}  // namespace
