#include "panel/controls/day_bar.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>

namespace panel {
namespace {

constexpr int kTicks = 12;               // one every two hours
constexpr int kFontTenthsOfPoint = 200;  // the bars' text size where it fits
constexpr int kSmallestFontPixels = 8;
constexpr int kColumnGap = 6;  // pixels kept free between two bucket texts
constexpr wchar_t kWidestText[] = L"00:00:00-00:00:00";

int SecondsOf(CfgTimeOfDay time) { return time.hour * 3600 + time.minute * 60 + time.second; }

bool IsEmpty(const CfgTimeBucket& bucket) { return bucket.start == bucket.stop; }

}  // namespace

void DayBar::SetTimeSegment(int type, int index, CfgTimeOfDay start, CfgTimeOfDay stop) {
  if (type == 0 && index >= 0 && index < kBucketsPerDay) buckets_[index] = {start, stop};
  if (redraw_ == Redraw::kOnSet) RedrawNow();
}

void DayBar::ShowDay(const CfgDaySchedule& day) {
  std::copy(std::begin(day.buckets), std::end(day.buckets), buckets_.begin());
  RedrawNow();
}

void DayBar::SetTextFont(HFONT font) {
  font_ = font;
  if (font && hwnd()) InvalidateRect(hwnd(), nullptr, TRUE);
}

int DayBar::TimeToX(CfgTimeOfDay time) const {
  RECT client{};
  GetClientRect(hwnd(), &client);
  const int width = client.right - client.left;
  // A device may send an hour above 23; such a time is drawn at the end of the day.
  const int seconds = std::min(SecondsOf(time), kSpan);
  const int x = static_cast<int>(static_cast<double>(width) * seconds / kSpan);
  if (x == 0) return 1;
  if (x == width) return width - 1;
  return x;
}

void DayBar::RedrawNow() const {
  if (hwnd()) RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT DayBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: return 1;  // the paint fills it all
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd(), &paint);
      RECT client;
      GetClientRect(hwnd(), &client);
      Paint(dc, client);
      EndPaint(hwnd(), &paint);
      return 0;
    }
    case WM_PRINTCLIENT: {  // a picture of the window, such as PrintWindow takes
      RECT client;
      GetClientRect(hwnd(), &client);
      Paint(reinterpret_cast<HDC>(wParam), client);
      return 0;
    }
    default: return Default(message, wParam, lParam);
  }
}

void DayBar::Paint(HDC dc, const RECT& client) const {
  const int width = client.right;
  const int height = client.bottom;
  ui::OwnedBrush background(CreateSolidBrush(kBackgroundColour));
  FillRect(dc, &client, background.get());

  // A bucket that stops before it starts would run backwards: only its text is shown.
  ui::OwnedBrush fill(CreateSolidBrush(kBucketColour));
  for (const CfgTimeBucket& bucket : buckets_) {
    const RECT stretch{TimeToX(bucket.start), 1, TimeToX(bucket.stop), height};
    if (stretch.left < stretch.right) FillRect(dc, &stretch, fill.get());
  }

  ui::OwnedBrush frame(CreateSolidBrush(kFrameColour));
  FrameRect(dc, &client, frame.get());

  const int step = width / kTicks;
  const int offset = (width % kTicks) / 2;
  for (int i = 0; i < kTicks - 1; ++i) {
    const int x = offset + step * (i + 1);
    const bool quarterOfDay = i == 2 || i == 5 || i == 8;  // 6, 12 and 18 o'clock
    DrawLine(dc, x, 0, x, quarterOfDay ? 6 : 3, kTickColour);
  }

  std::optional<ui::Selected> font;
  if (font_) font.emplace(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kTextColour);
  const int column = width / kBucketsPerDay;
  for (int k = 0; k < kBucketsPerDay; ++k) {
    const CfgTimeBucket& bucket = buckets_[k];
    if (IsEmpty(bucket)) continue;
    wchar_t text[40];
    swprintf(text, std::size(text), L"%02d:%02d:%02d-%02d:%02d:%02d", bucket.start.hour,
             bucket.start.minute, bucket.start.second, bucket.stop.hour, bucket.stop.minute,
             bucket.stop.second);
    RECT cell{column * k, 0, column * (k + 1), height};
    DrawTextW(dc, text, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

void DayBar::DrawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
  ui::OwnedPen pen(CreatePen(PS_SOLID, 1, colour));
  ui::Selected selected(dc, pen.get());
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

ui::OwnedFont DayBar::MakeTextFont(std::span<const DayBar* const> bars) {
  HDC screen = GetDC(nullptr);
  int pixels = MulDiv(kFontTenthsOfPoint, GetDeviceCaps(screen, LOGPIXELSY), 720);
  int columnWidth = INT_MAX;
  int barHeight = INT_MAX;
  for (const DayBar* bar : bars) {
    RECT client{};
    if (!bar->hwnd() || !GetClientRect(bar->hwnd(), &client)) continue;
    columnWidth = std::min<int>(columnWidth, client.right / kBucketsPerDay - kColumnGap);
    barHeight = std::min<int>(barHeight, client.bottom);
  }
  ui::OwnedFont font;
  for (;; --pixels) {
    font.reset(CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, L"Arial"));
    if (pixels <= kSmallestFontPixels) break;
    ui::Selected selected(screen, font.get());
    SIZE extent{};
    GetTextExtentPoint32W(screen, kWidestText, static_cast<int>(std::size(kWidestText) - 1),
                          &extent);
    if (extent.cx <= columnWidth && extent.cy <= barHeight) break;
  }
  ReleaseDC(nullptr, screen);
  return font;
}

}  // namespace panel
