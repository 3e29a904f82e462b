#pragma once

#include <vector>

#include "panel/config/commands.h"
#include "panel/controls/day_bar.h"
#include "panel/manager/page.h"
#include "panel/pages/alarm_records.h"
#include "panel/pages/schedule_target.h"
#include "panel/ui/controls.h"

namespace panel {

// The alarm inputs, one at a time: enabled, name, contact type, the armed schedule as seven day
// bars (edited in the schedule dialog), and what the alarm triggers. Set collects the input shown
// and sends all four.
class CPageAlarmDlg final : public Page, public ScheduleTarget {
 public:
  enum Id : int {
    kTemplate = 151,
    kInput = 1264,
    kName = 1082,
    kContactType = 1266,
    kEnable = 1294,
    kOpenSchedule = 1008,
    kSendEmail = 1291,  // never shown; it carries the e-mail byte from show to collect
    kBuzzer = 1290,
    kTextNormallyOpen = 52851,
    kTextNormallyClosed = 52852,
    kTextAlarmInput = 52932,
  };

  CPageAlarmDlg() : Page(PAGE_ALARM, kTemplate) {}

  std::vector<Read> Reads() override { return {Read::Of(CFG_GET_ALARM_INPUT, inputs_)}; }
  void Show() override;
  std::vector<Write> Collect() override;

  void SetSchedule(std::uint8_t flag, int day, int bucket, CfgTimeOfDay start,
                   CfgTimeOfDay stop) override;

 protected:
  void OnInitPage() override;
  void OnFirstShow() override;

 private:
  CfgAlarmInputs inputs_{};
  WeekBars<CAlarmStatic> bars_;
  ui::Combo input_{this, kInput};
  ui::Edit name_{this, kName};
  ui::Combo contactType_{this, kContactType};
  ui::Check enable_{this, kEnable};
  ui::Check buzzer_{this, kBuzzer};
  ui::Check email_{this, kSendEmail};
};

}  // namespace panel
