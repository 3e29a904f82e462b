#pragma once

#include <windows.h>

#include <array>
#include <span>

#include "panel/pages/schedule_records.h"
#include "panel/ui/dialog.h"
#include "panel/ui/handles.h"

namespace panel {

// One day (24 hours) drawn as a bar, with up to four time buckets marked on it as filled stretches
// and their times written in four fixed columns. It holds only what its page gives it; the page
// owns the schedule and the font. GUI thread only.
class DayBar : public ui::CustomControl {
 public:
  static constexpr int kSpan = 86400;  // seconds across the bar's width
  static constexpr COLORREF kFrameColour = RGB(0, 0, 0);
  static constexpr COLORREF kTickColour = RGB(0, 0, 0);
  static constexpr COLORREF kBucketColour = RGB(46, 139, 87);
  static constexpr COLORREF kBackgroundColour = RGB(170, 170, 170);
  static constexpr COLORREF kTextColour = RGB(255, 255, 45);

  // Type 0 and index 0..3 store a bucket; anything else stores nothing. A bar made to redraw on
  // set then repaints at once, whatever it stored.
  void SetTimeSegment(int type, int index, CfgTimeOfDay start, CfgTimeOfDay stop);
  // The four buckets of a day, then a repaint.
  void ShowDay(const CfgDaySchedule& day);
  // Not owned: the page that gives the font keeps it alive as long as the bar.
  void SetTextFont(HFONT font);
  // The x of a time of day in the client area, kept off the frame.
  int TimeToX(CfgTimeOfDay time) const;
  // Invalidates, erases and repaints at once.
  void RedrawNow() const;

  // A font for the bucket texts: Arial at 20 points, or smaller where that would overflow a
  // quarter column or the height of the smallest of `bars`.
  static ui::OwnedFont MakeTextFont(std::span<const DayBar* const> bars);

 protected:
  enum class Redraw { kByCaller, kOnSet };
  explicit DayBar(Redraw redraw) : redraw_(redraw) {}

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC dc, const RECT& client) const;
  static void DrawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour);

  const Redraw redraw_;
  HFONT font_ = nullptr;
  std::array<CfgTimeBucket, kBucketsPerDay> buckets_{};  // all empty: start equals stop
};

// The record page's bar redraws itself whenever a bucket is set.
class CRecrodStaticEx : public DayBar {
 public:
  CRecrodStaticEx() : DayBar(Redraw::kOnSet) {}
};

// The alarm page redraws its bars itself.
class CAlarmStatic : public DayBar {
 public:
  CAlarmStatic() : DayBar(Redraw::kByCaller) {}
};

// The seven bars of a page's week, Sunday first, and the font that they share.
template <class Bar>
class WeekBars {
 public:
  // Binds the bars to the page's controls and gives them a font that fits them.
  void Attach(const ui::Dialog& page, const std::array<int, kDaysPerWeek>& ids) {
    std::array<const DayBar*, kDaysPerWeek> bars;
    for (int day = 0; day < kDaysPerWeek; ++day) {
      bars_[day].Attach(page.Item(ids[day]));
      bars[day] = &bars_[day];
    }
    font_ = DayBar::MakeTextFont(bars);
    for (Bar& bar : bars_) bar.SetTextFont(font_.get());
  }
  void ShowWeek(const CfgDaySchedule (&week)[kDaysPerWeek]) {
    for (int day = 0; day < kDaysPerWeek; ++day) bars_[day].ShowDay(week[day]);
  }
  Bar& operator[](int day) { return bars_[day]; }

 private:
  ui::OwnedFont font_;  // outlives the bars that use it
  std::array<Bar, kDaysPerWeek> bars_;
};

}  // namespace panel
