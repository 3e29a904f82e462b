// The suite's name ends in "Load", which keeps it out of the slow 32-bit run; the encoding
// page's suite runs there.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/panel/panel_host.h"
#include "tests/panel/record_bytes.h"

namespace {

constexpr int kAlarmPage = 9;  // tree position
constexpr std::uint32_t kGetDeviceInfo = 0x2000;
constexpr std::uint32_t kGetAlarm = 0x2500, kSetAlarm = 0x2600;
constexpr int kInput = 1264, kName = 1082, kType = 1266, kEnable = 1294, kOpenSchedule = 1008;
constexpr int kBuzzer = 1290;
constexpr int kRecordBoxes[] = {1302, 1303, 1304, 1305};
constexpr int kCaptureBoxes[] = {1297, 1299, 1300, 1301};
constexpr int kOutputBoxes[] = {1487, 1488, 1489, 1490};
constexpr int kFirstDay = 1195, kFirstStart = 1204;  // of the schedule dialog

constexpr std::size_t kInputSize = 234;
constexpr std::size_t kRecordMask = 209, kCaptureMask = 214, kOutputMask = 219;

sim::Bytes DeviceInfo(std::uint8_t alarmInputs) {
  sim::Bytes bytes(231);
  bytes[145] = 4;
  bytes[149] = alarmInputs;
  return bytes;
}

// Four inputs of 234 bytes; the bytes that the page does not interpret are marked.
struct AlarmInputs {
  sim::Bytes bytes = sim::Bytes(4 * kInputSize);

  AlarmInputs() {
    for (int in = 0; in < 4; ++in) {
      const std::size_t at = kInputSize * in;
      bytes[at] = static_cast<std::uint8_t>(in);
      bytes[at + 1] = in % 2;
      test::PutText(bytes, at + 2, "Door " + std::to_string(in + 1));
      for (int day = 0; day < 7; ++day) bytes[at + 34 + 25 * day] = 6;  // 06:00:00-...
      for (const std::size_t spare : {213, 218, 223, 225, 227, 228, 229, 230, 232, 233}) {
        bytes[at + spare] = 0xE0;
      }
      bytes[at + 231] = 0;
    }
  }
  std::size_t At(int in, std::size_t offset) const { return kInputSize * in + offset; }
  void Mask(int in, std::size_t offset, std::uint32_t value) {
    test::PutU32(bytes, At(in, offset), value);
  }
  std::uint32_t Mask(int in, std::size_t offset) const {
    return test::GetLittle(bytes, At(in, offset), 4);
  }
};

struct AlarmPageLoad : ::testing::Test {
  test::PanelHost host;
  AlarmInputs inputs;

  void Open(std::uint8_t alarmInputs = 4) {
    host.device().Store(kGetDeviceInfo, DeviceInfo(alarmInputs));
    host.device().Store(kGetAlarm, inputs.bytes);
    host.Display();
    host.ShowPage(kAlarmPage);
  }
};

TEST_F(AlarmPageLoad, ShowsAnInputAndSendsAllFourBack) {
  inputs.Mask(1, kRecordMask, 0x0A | 0xF0000);  // channels 2 and 4, and bits of the device's own
  inputs.Mask(1, kCaptureMask, 0x01);
  inputs.Mask(1, kOutputMask, 0x0C);
  inputs.bytes[inputs.At(1, 224)] = 1;  // buzzer
  inputs.bytes[inputs.At(1, 231)] = 1;  // normally closed
  Open(6);
  EXPECT_EQ(SendMessageW(host.Control(kInput), CB_GETCOUNT, 0, 0), 4);
  host.Choose(kInput, 1);
  EXPECT_EQ(host.Text(kName), L"Door 2");
  EXPECT_TRUE(host.Checked(kEnable));
  EXPECT_EQ(host.Selection(kType), 1);
  EXPECT_EQ(host.Text(kType), L"Normally Close");
  const bool shown[3][4] = {
      {false, true, false, true}, {true, false, false, false}, {false, false, true, true}};
  const int* boxes[3] = {kRecordBoxes, kCaptureBoxes, kOutputBoxes};
  for (int mask = 0; mask < 3; ++mask) {
    for (int bit = 0; bit < 4; ++bit) EXPECT_EQ(host.Checked(boxes[mask][bit]), shown[mask][bit]);
  }
  EXPECT_TRUE(host.Checked(kBuzzer));

  // Unchanged, the record goes back as read: the device's mask bits too.
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetAlarm), inputs.bytes);

  host.Click(kRecordBoxes[1]);
  host.Click(kRecordBoxes[0]);
  host.Click(kOutputBoxes[3]);
  host.Type(kName, L"Rear door");
  host.Choose(kType, 0);
  host.Click(kEnable);
  host.Click(kBuzzer);
  host.Set();
  AlarmInputs expected = inputs;
  expected.Mask(1, kRecordMask, 0x09 | 0xF0000);
  expected.Mask(1, kOutputMask, 0x04);
  test::PutText(expected.bytes, expected.At(1, 2), std::string("Rear door\0\0", 11));
  expected.bytes[expected.At(1, 1)] = 0;
  expected.bytes[expected.At(1, 224)] = 0;
  expected.bytes[expected.At(1, 231)] = 0;
  EXPECT_EQ(host.device().LastSet(kSetAlarm), expected.bytes);
}

TEST_F(AlarmPageLoad, KeepsAContactTypeWithoutItemAndAFullName) {
  inputs.bytes[inputs.At(0, 231)] = 5;
  test::PutText(inputs.bytes, inputs.At(0, 2), std::string(32, 'Z'));  // no terminator
  Open();
  EXPECT_EQ(host.Selection(kType), -1);
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetAlarm), inputs.bytes);
}

TEST_F(AlarmPageLoad, TheDialogWritesTheScheduleOfTheInputShown) {
  Open();
  host.Choose(kInput, 2);
  host.Answer([](HWND dialog) {
    SendMessageW(GetDlgItem(dialog, kFirstDay + 6), BM_CLICK, 0, 0);  // Saturday
    SYSTEMTIME time;
    GetLocalTime(&time);
    time.wHour = 22;
    time.wMinute = 0;
    time.wSecond = 0;
    SendMessageW(GetDlgItem(dialog, kFirstStart), DTM_SETSYSTEMTIME, GDT_VALID,
                 reinterpret_cast<LPARAM>(&time));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  host.Click(kOpenSchedule);
  host.Set();
  AlarmInputs expected = inputs;
  const std::size_t saturday = expected.At(2, 34 + 25 * 6);
  std::fill_n(expected.bytes.begin() + saturday, 24, 0);
  expected.bytes[saturday] = 22;  // a stop before its start is kept as it is
  expected.bytes[saturday + 24] = 1;
  EXPECT_EQ(host.device().LastSet(kSetAlarm), expected.bytes);
}

TEST_F(AlarmPageLoad, WritesNothingThatWasNeverRead) {
  host.device().Store(kGetDeviceInfo, DeviceInfo(4));
  host.device().Fail(kGetAlarm);
  host.Display();
  host.ShowPage(kAlarmPage);
  host.Set();
  EXPECT_FALSE(host.device().LastSet(kSetAlarm));
  EXPECT_EQ(host.Boxes().size(), 1u);
}

}  // namespace
