#include "panel/pages/schedule_dialog.h"

#include "panel/lang/lang_file.h"
#include "panel/pages/page_helpers.h"
#include "panel/ui/message_box.h"

namespace panel {
namespace {

constexpr CfgTimeOfDay kMidnight{0, 0, 0};
constexpr CfgTimeOfDay kEndOfDay{23, 59, 59};
constexpr wchar_t kTimeFormat[] = L"HH:mm:ss";

CfgTimeOfDay TimeOfDay(const SYSTEMTIME& when) {
  return {static_cast<std::uint8_t>(when.wHour), static_cast<std::uint8_t>(when.wMinute),
          static_cast<std::uint8_t>(when.wSecond)};
}

}  // namespace

void CDlgRecordSetting::OnInit() {
  LoadDialogTexts(hwnd(), kTemplate, nullptr);
  for (int b = 0; b < kBucketsPerDay; ++b) {
    Start(b).SetFormat(kTimeFormat);  // the day bars' 24-hour times, whatever the locale says
    Stop(b).SetFormat(kTimeFormat);
  }
  SetAllTimes(kMidnight, kMidnight);
  OnClick(IDOK, [this] { OnOK(); });
  OnClick(IDCANCEL, [this] { EndModal(IDCANCEL); });
  OnClick(kWholeWeek, [this] { OnWholeWeek(); });
}

// The button looks pressed only while it is held: it toggles, it does not stay down.
void CDlgRecordSetting::OnWholeWeek() {
  ui::Check(this, kWholeWeek).SetChecked(false);
  wholeWeek_ = !wholeWeek_;
  ui::Button(this, kWholeWeek).SetText(wholeWeek_ ? L"清空" : L"全选");
  for (int day = 0; day < kDaysPerWeek; ++day) Day(day).SetChecked(wholeWeek_);
  SetAllTimes(kMidnight, wholeWeek_ ? kEndOfDay : kMidnight);
}

void CDlgRecordSetting::OnOK() {
  const Buckets buckets = ReadBuckets();
  if (wholeWeek_ || IsAnyDayChecked()) {
    Apply(buckets);
  } else if (IsAnyTimeSet(buckets)) {
    ui::Notice(hwnd(), L"请选择星期");
    return;
  } else {
    ClearWeek();  // nothing chosen at all: the week is emptied
  }
  EndModal(IDOK);
}

CDlgRecordSetting::Buckets CDlgRecordSetting::ReadBuckets() const {
  Buckets buckets;
  for (int b = 0; b < kBucketsPerDay; ++b) {
    buckets[b] = {TimeOfDay(Start(b).Get()), TimeOfDay(Stop(b).Get())};
  }
  return buckets;
}

bool CDlgRecordSetting::IsAnyDayChecked() const {
  for (int day = 0; day < kDaysPerWeek; ++day) {
    if (Day(day).Checked()) return true;
  }
  return false;
}

bool CDlgRecordSetting::IsAnyTimeSet(const Buckets& buckets) {
  for (const Bucket& bucket : buckets) {
    if (bucket.start != kMidnight || bucket.stop != kMidnight) return true;
  }
  return false;
}

void CDlgRecordSetting::Apply(const Buckets& buckets) {
  const std::uint8_t flag = IsAnyTimeSet(buckets) ? 1 : 0;
  for (int day = 0; day < kDaysPerWeek; ++day) {
    if (!Day(day).Checked()) continue;
    for (int b = 0; b < kBucketsPerDay; ++b) {
      target_.SetSchedule(flag, day, b, buckets[b].start, buckets[b].stop);
    }
  }
}

void CDlgRecordSetting::ClearWeek() {
  for (int day = 0; day < kDaysPerWeek; ++day) {
    for (int b = 0; b < kBucketsPerDay; ++b) target_.SetSchedule(0, day, b, kMidnight, kMidnight);
  }
}

void CDlgRecordSetting::SetAllTimes(CfgTimeOfDay start, CfgTimeOfDay stop) const {
  for (int b = 0; b < kBucketsPerDay; ++b) {
    Start(b).Set(TodayAt(start.hour, start.minute, start.second));
    Stop(b).Set(TodayAt(stop.hour, stop.minute, stop.second));
  }
}

}  // namespace panel
