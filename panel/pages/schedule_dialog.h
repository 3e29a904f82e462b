#pragma once

#include <array>

#include "panel/pages/schedule_records.h"
#include "panel/pages/schedule_target.h"
#include "panel/ui/controls.h"
#include "panel/ui/dialog.h"

namespace panel {

// The small modal dialog of the record and alarm pages' own Set button: up to four time buckets
// and the days of the week they apply to. It never reads the current schedule: it opens with all
// times at 00:00:00 and no day ticked, and OK replaces all four buckets of every ticked day of the
// target. It sends nothing to the device.
class CDlgRecordSetting final : public ui::Dialog {
 public:
  enum Id : int {
    kTemplate = 163,
    kFirstDay = 1195,    // Sunday; Saturday is 1201
    kFirstStart = 1204,  // bucket 1 starts at 1204 and stops at 1205, bucket 2 at 1206 and 1207...
    kWholeWeek = 1194,
  };

  explicit CDlgRecordSetting(ScheduleTarget& target) : target_(target) {}

  // Runs to its end; the result is not used.
  void Run(HWND owner) { RunModal(kTemplate, owner); }

 protected:
  void OnInit() override;

 private:
  struct Bucket {
    CfgTimeOfDay start;
    CfgTimeOfDay stop;
  };
  using Buckets = std::array<Bucket, kBucketsPerDay>;

  void OnOK();
  void OnWholeWeek();
  Buckets ReadBuckets() const;
  bool IsAnyDayChecked() const;
  static bool IsAnyTimeSet(const Buckets& buckets);
  void Apply(const Buckets& buckets);
  void ClearWeek();
  void SetAllTimes(CfgTimeOfDay start, CfgTimeOfDay stop) const;
  ui::DateTime Start(int bucket) const { return {this, kFirstStart + 2 * bucket}; }
  ui::DateTime Stop(int bucket) const { return {this, kFirstStart + 2 * bucket + 1}; }
  ui::Check Day(int day) const { return {this, kFirstDay + day}; }

  ScheduleTarget& target_;
  bool wholeWeek_ = false;
};

}  // namespace panel
