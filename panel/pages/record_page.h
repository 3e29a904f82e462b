#pragma once

#include <vector>

#include "panel/config/commands.h"
#include "panel/controls/day_bar.h"
#include "panel/manager/page.h"
#include "panel/pages/schedule_records.h"
#include "panel/pages/schedule_target.h"
#include "panel/ui/controls.h"

namespace panel {

// The weekly record schedule of one channel at a time, as seven day bars, and the four
// upload-after-recording boxes. The schedule dialog edits the buckets; Set sends the whole record.
class CPageRecordDlg final : public Page, public ScheduleTarget {
 public:
  enum Id : int {
    kTemplate = 149,
    kChannel = 1030,
    kOpenSchedule = 1008,
    kFirstUpload = 2016,  // channel 1; channel 4 is 2019
    kTextChannel = 52863,
  };

  CPageRecordDlg() : Page(PAGE_RECORD, kTemplate) {}

  std::vector<Read> Reads() override { return {Read::Of(CFG_GET_RECORD_SCHEDULE, schedule_)}; }
  void Show() override { ShowChannel(channel_.Selection()); }
  std::vector<Write> Collect() override;

  void SetSchedule(std::uint8_t flag, int day, int bucket, CfgTimeOfDay start,
                   CfgTimeOfDay stop) override;

 protected:
  void OnInitPage() override;
  void OnFirstShow() override;

 private:
  void ShowChannel(int channel);
  int ChannelOrFirst() const;

  CfgVideoSchedule schedule_{};
  WeekBars<CRecrodStaticEx> bars_;
  ui::Combo channel_{this, kChannel};
};

}  // namespace panel
