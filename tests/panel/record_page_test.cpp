// The suite's name ends in "Load", which keeps it out of the slow 32-bit run; the encoding
// page's suite runs there.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "tests/panel/panel_host.h"

namespace {

constexpr int kRecordPage = 8;  // tree position
constexpr std::uint32_t kGetDeviceInfo = 0x2000;
constexpr std::uint32_t kGetSchedule = 0x1D00, kSetSchedule = 0x1E00;
constexpr int kChannel = 1030, kOpenSchedule = 1008, kFirstBar = 1405, kFirstUpload = 2016;
// The schedule dialog.
constexpr int kFirstDay = 1195, kFirstStart = 1204, kWholeWeek = 1194;

constexpr std::size_t kEntry = 177, kDay = 25, kBucket = 6;

std::size_t BucketAt(int channel, int day, int bucket) {
  return kEntry * channel + 1 + kDay * day + kBucket * bucket;
}
std::size_t FlagAt(int channel, int day) { return kEntry * channel + 1 + kDay * day + 24; }

sim::Bytes DeviceInfo(std::uint8_t videoInputs) {
  sim::Bytes bytes(231);
  bytes[145] = videoInputs;
  return bytes;
}

// A schedule of 724 bytes in which every byte that the page does not write is marked.
sim::Bytes MarkedSchedule() {
  sim::Bytes bytes(724);
  for (int ch = 0; ch < 4; ++ch) {
    bytes[kEntry * ch] = static_cast<std::uint8_t>(ch);
    bytes[kEntry * ch + 176] = 0xC0 + ch;
    for (int day = 0; day < 7; ++day) {
      const std::size_t at = BucketAt(ch, day, 0);
      const std::array<std::uint8_t, 6> bucket = {8,  0, 0, static_cast<std::uint8_t>(9 + day),
                                                  30, 15};
      std::copy(bucket.begin(), bucket.end(), bytes.begin() + at);
      bytes[FlagAt(ch, day)] = 1;
    }
  }
  for (int i = 708; i < 720; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  bytes[720] = 1;
  bytes[722] = 1;
  return bytes;
}

void SetPicker(HWND dialog, int id, WORD hour, WORD minute, WORD second) {
  SYSTEMTIME time;
  GetLocalTime(&time);
  time.wHour = hour;
  time.wMinute = minute;
  time.wSecond = second;
  SendMessageW(GetDlgItem(dialog, id), DTM_SETSYSTEMTIME, GDT_VALID,
               reinterpret_cast<LPARAM>(&time));
}

void Tick(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
void PostOk(HWND dialog) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

struct RecordPageLoad : ::testing::Test {
  test::PanelHost host;
  sim::Bytes schedule = MarkedSchedule();

  void Open(std::uint8_t videoInputs = 4) {
    host.device().Store(kGetDeviceInfo, DeviceInfo(videoInputs));
    host.device().Store(kGetSchedule, schedule);
    host.Display();
    host.ShowPage(kRecordPage);
  }

  // Runs the schedule dialog with `drive`, which ends it.
  void Schedule(test::PanelHost::ModalAnswer drive) {
    host.Answer(std::move(drive));
    host.Click(kOpenSchedule);
  }
};

TEST_F(RecordPageLoad, SendsTheScheduleAsReadWithTheUploadBoxes) {
  Open();
  EXPECT_TRUE(host.Checked(kFirstUpload));
  EXPECT_FALSE(host.Checked(kFirstUpload + 1));
  EXPECT_TRUE(host.Checked(kFirstUpload + 2));
  host.Choose(kChannel, 3);  // the boxes belong to the record, not to a channel
  EXPECT_TRUE(host.Checked(kFirstUpload));
  host.Click(kFirstUpload + 3);
  host.Set();
  sim::Bytes expected = schedule;
  expected[723] = 1;
  EXPECT_EQ(host.device().LastSet(kSetSchedule), expected);
}

TEST_F(RecordPageLoad, TheDialogWritesTheTickedDaysOfTheChannelShown) {
  Open();
  host.Choose(kChannel, 1);
  Schedule([](HWND dialog) {
    Tick(dialog, kFirstDay + 1);  // Monday
    Tick(dialog, kFirstDay + 5);  // Friday
    SetPicker(dialog, kFirstStart, 7, 15, 0);
    SetPicker(dialog, kFirstStart + 1, 12, 30, 45);
    SetPicker(dialog, kFirstStart + 5, 23, 0, 0);  // bucket 3 stops without starting
    PostOk(dialog);
  });
  // A second channel before the Set: one Set sends both.
  host.Choose(kChannel, 2);
  Schedule([](HWND dialog) {
    Tick(dialog, kFirstDay);  // Sunday, all times left at midnight
    PostOk(dialog);
  });
  host.Set();

  sim::Bytes expected = schedule;
  for (const int day : {1, 5}) {
    const std::array<std::uint8_t, 24> buckets = {7, 15, 0, 12, 30, 45, 0, 0, 0, 0, 0, 0,
                                                  0, 0,  0, 23, 0,  0,  0, 0, 0, 0, 0, 0};
    std::copy(buckets.begin(), buckets.end(), expected.begin() + BucketAt(1, day, 0));
    expected[FlagAt(1, day)] = 1;
  }
  std::fill_n(expected.begin() + BucketAt(2, 0, 0), 24, 0);
  expected[FlagAt(2, 0)] = 0;  // no time other than midnight
  EXPECT_EQ(host.device().LastSet(kSetSchedule), expected);
}

TEST_F(RecordPageLoad, WholeWeekAndEmptyDialogs) {
  struct Case {
    const char* name;
    std::function<void(HWND)> drive;
    std::array<std::uint8_t, 6> bucket;  // what every bucket of the changed days holds
    std::array<bool, 7> changed;
    std::uint8_t flag;
  } cases[] = {
      {"whole week less Wednesday",
       [](HWND dialog) {
         Tick(dialog, kWholeWeek);
         Tick(dialog, kFirstDay + 3);
         PostOk(dialog);
       },
       {0, 0, 0, 23, 59, 59},
       {true, true, true, false, true, true, true},
       1},
      {"whole week twice clears the week",
       [](HWND dialog) {
         Tick(dialog, kWholeWeek);
         Tick(dialog, kWholeWeek);
         PostOk(dialog);
       },
       {0, 0, 0, 0, 0, 0},
       {true, true, true, true, true, true, true},
       0},
      {"nothing chosen clears the week",
       [](HWND dialog) { PostOk(dialog); },
       {0, 0, 0, 0, 0, 0},
       {true, true, true, true, true, true, true},
       0},
  };
  Open();
  for (const Case& c : cases) {
    host.Refresh();
    Schedule(c.drive);
    host.Set();
    sim::Bytes expected = schedule;
    for (int day = 0; day < 7; ++day) {
      if (!c.changed[day]) continue;
      for (int b = 0; b < 4; ++b) {
        std::copy(c.bucket.begin(), c.bucket.end(), expected.begin() + BucketAt(0, day, b));
      }
      expected[FlagAt(0, day)] = c.flag;
    }
    EXPECT_EQ(host.device().LastSet(kSetSchedule), expected) << c.name;
  }
}

TEST_F(RecordPageLoad, TimesWithoutADayAreRefused) {
  Open();
  HWND shown = nullptr;
  host.Answer([&shown](HWND dialog) {
    shown = dialog;
    SetPicker(dialog, kFirstStart, 1, 0, 0);
    PostOk(dialog);
  });
  // The message box comes next; after it the dialog is still open and is cancelled.
  host.Answer([&shown](HWND box) {
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    PostMessageW(shown, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  host.Click(kOpenSchedule);
  host.Set();
  ASSERT_FALSE(host.Boxes().empty());
  EXPECT_EQ(host.Boxes().front(), L"请选择星期");
  EXPECT_EQ(host.device().LastSet(kSetSchedule), schedule);
}

// The bars are drawn from the buckets: green where a bucket runs, grey elsewhere.
TEST_F(RecordPageLoad, DrawsEachBucketOnItsDayBar) {
  std::fill_n(schedule.begin() + BucketAt(0, 2, 0), 24, 0);
  const std::array<std::uint8_t, 12> buckets = {6, 0, 0, 12, 0, 0, 18, 0, 0, 23, 59, 59};
  std::copy(buckets.begin(), buckets.end(), schedule.begin() + BucketAt(0, 2, 0));
  Open();
  const HWND bar = host.Control(kFirstBar + 2);  // Tuesday
  RECT client;
  GetClientRect(bar, &client);
  const int width = client.right;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, client.bottom);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  SendMessageW(bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  const auto at = [&](double hours) {
    return GetPixel(memory, static_cast<int>(width * hours / 24), client.bottom - 2);
  };
  const COLORREF green = RGB(46, 139, 87), grey = RGB(170, 170, 170);
  EXPECT_EQ(at(3), grey);
  EXPECT_EQ(at(7), green);
  EXPECT_EQ(at(11.9), green);
  EXPECT_EQ(at(12.1), grey);
  EXPECT_EQ(at(17.9), grey);
  EXPECT_EQ(at(18.1), green);
  EXPECT_EQ(GetPixel(memory, width - 2, client.bottom - 2), green);  // up to the frame
  EXPECT_EQ(GetPixel(memory, width - 1, client.bottom - 2), RGB(0, 0, 0));
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace
