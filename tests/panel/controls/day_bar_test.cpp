#include "panel/controls/day_bar.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using panel::CfgTimeOfDay;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGreen = RGB(46, 139, 87);
constexpr COLORREF kGrey = RGB(170, 170, 170);
constexpr int kHeight = 30;

// A bar of a given width on a window of its own, and a picture of what it draws.
class Bar {
 public:
  explicit Bar(int width) : width_(width) {
    parent_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, width + 20, kHeight + 20, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    bar_.Attach(CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 0, 0,
                                width, kHeight, parent_, nullptr, GetModuleHandleW(nullptr),
                                nullptr));
  }
  ~Bar() {
    bar_.Detach();
    DestroyWindow(parent_);
  }

  panel::CAlarmStatic& bar() { return bar_; }

  // The colours of one row of the picture.
  std::vector<COLORREF> Row(int y) {
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width_, kHeight);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    SendMessageW(bar_.hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    std::vector<COLORREF> row;
    for (int x = 0; x < width_; ++x) row.push_back(GetPixel(memory, x, y));
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return row;
  }

 private:
  int width_;
  HWND parent_;
  panel::CAlarmStatic bar_;
};

std::vector<int> Where(const std::vector<COLORREF>& row, COLORREF colour, int from, int to) {
  std::vector<int> xs;
  for (int x = from; x < to; ++x) {
    if (row[x] == colour) xs.push_back(x);
  }
  return xs;
}

TEST(DayBar, TicksEveryTwoHoursLongerAtSixTwelveAndEighteen) {
  struct Case {
    int width;
    std::vector<int> ticks, longTicks;
  } cases[] = {
      {480, {40, 80, 120, 160, 200, 240, 280, 320, 360, 400, 440}, {120, 240, 360}},
      {490, {45, 85, 125, 165, 205, 245, 285, 325, 365, 405, 445}, {125, 245, 365}},
  };
  for (const Case& c : cases) {
    Bar bar(c.width);
    // Inside the frame: the ticks run down from the top edge, 3 pixels or 6.
    EXPECT_EQ(Where(bar.Row(2), kBlack, 1, c.width - 1), c.ticks) << c.width;
    EXPECT_EQ(Where(bar.Row(4), kBlack, 1, c.width - 1), c.longTicks) << c.width;
    EXPECT_TRUE(Where(bar.Row(7), kBlack, 1, c.width - 1).empty()) << c.width;
  }
}

TEST(DayBar, FillsEachBucketBetweenItsTimes) {
  struct Case {
    const char* name;
    CfgTimeOfDay start, stop;
    int from, to;  // the green pixels of a row, [from, to)
  } cases[] = {
      {"the whole day fills the inside of the frame", {0, 0, 0}, {23, 59, 59}, 1, 479},
      {"a quarter", {6, 0, 0}, {12, 0, 0}, 120, 240},
      {"an empty bucket", {0, 0, 0}, {0, 0, 0}, 0, 0},
      {"a stop before its start draws nothing", {12, 0, 0}, {6, 0, 0}, 0, 0},
      {"an hour past the day ends at the frame", {18, 0, 0}, {30, 0, 0}, 360, 479},
  };
  for (const Case& c : cases) {
    Bar bar(480);
    bar.bar().SetTimeSegment(0, 2, c.start, c.stop);
    std::vector<int> expected;
    for (int x = c.from; x < c.to; ++x) expected.push_back(x);
    EXPECT_EQ(Where(bar.Row(kHeight - 2), kGreen, 0, 480), expected) << c.name;
  }
}

TEST(DayBar, StoresOnlyType0AndBuckets0To3) {
  Bar bar(480);
  for (const auto& [type, index] : {std::pair{1, 0}, {0, -1}, {0, 4}}) {
    bar.bar().SetTimeSegment(type, index, {0, 0, 0}, {12, 0, 0});
  }
  EXPECT_TRUE(Where(bar.Row(kHeight - 2), kGreen, 0, 480).empty());
  EXPECT_EQ(bar.Row(kHeight - 2)[100], kGrey);
}

}  // namespace
