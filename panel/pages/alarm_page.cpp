#include "panel/pages/alarm_page.h"

#include <algorithm>
#include <array>

#include "panel/lang/lang_file.h"
#include "panel/manager/config_manage.h"
#include "panel/pages/page_helpers.h"
#include "panel/pages/schedule_dialog.h"

namespace panel {
namespace {

constexpr int kNameLimit = 31;  // the field's 32 bytes hold a terminator too
constexpr int kMaskBits = 4;    // channels or outputs 1 to 4; the device's other bits stay

// Day bars by day, Sunday first; Sunday's control has the highest id.
constexpr std::array<int, kDaysPerWeek> kDayBars = {1485, 1479, 1480, 1481, 1482, 1483, 1484};

// The boxes of one mask, bit 0 first.
struct MaskBoxes {
  std::uint32_t CfgAlarmInput::*mask;
  std::array<int, kMaskBits> boxes;
};
constexpr MaskBoxes kMasks[] = {
    {&CfgAlarmInput::recordMask, {1302, 1303, 1304, 1305}},
    {&CfgAlarmInput::captureMask, {1297, 1299, 1300, 1301}},
    {&CfgAlarmInput::outputMask, {1487, 1488, 1489, 1490}},
};

}  // namespace

void CPageAlarmDlg::OnInitPage() {
  contactType_.Clear();
  contactType_.Add(LangText(kTextNormallyOpen));  // item index = contact type
  contactType_.Add(LangText(kTextNormallyClosed));
  name_.SetLimit(kNameLimit);
  bars_.Attach(*this, kDayBars);
  OnCommand(kInput, CBN_SELCHANGE, [this] { Show(); });
  OnClick(kOpenSchedule, [this] { CDlgRecordSetting(*this).Run(hwnd()); });
}

void CPageAlarmDlg::OnFirstShow() {
  FillNumberedList(input_, kTextAlarmInput, manager().DeviceInfo().alarmInputs, kMaxAlarmInputs);
  Page::OnFirstShow();
}

void CPageAlarmDlg::Show() {
  const int in = input_.Selection();
  if (in < 0) return;
  const CfgAlarmInput& input = inputs_.inputs[in];
  enable_.SetChecked(input.enabled != 0);
  name_.ShowText(input.name);
  contactType_.ShowIndex(input.contactType);
  for (const MaskBoxes& mask : kMasks) {
    for (int bit = 0; bit < kMaskBits; ++bit) {
      ui::Check(this, mask.boxes[bit]).SetChecked((input.*mask.mask >> bit) & 1);
    }
  }
  buzzer_.SetChecked(input.buzzer != 0);
  email_.SetChecked(input.email != 0);
  bars_.ShowWeek(input.days);
}

// No input checks here; the schedule is in the entry already, put there by the schedule dialog.
std::vector<Write> CPageAlarmDlg::Collect() {
  const int in = input_.Selection();
  if (in >= 0) {
    CfgAlarmInput& input = inputs_.inputs[in];
    input.index = static_cast<std::uint8_t>(in);
    input.enabled = enable_.Flag();
    name_.CollectText(input.name);
    contactType_.CollectIndex(input.contactType);
    for (const MaskBoxes& mask : kMasks) {
      for (int bit = 0; bit < kMaskBits; ++bit) {
        const std::uint32_t value = 1u << bit;
        const std::uint32_t field = input.*mask.mask;
        input.*mask.mask =
            ui::Check(this, mask.boxes[bit]).Checked() ? field | value : field & ~value;
      }
    }
    input.buzzer = buzzer_.Flag();
    input.email = email_.Flag();
  }
  return {Write::Of(CFG_SET_ALARM_INPUT, inputs_)};
}

// Without an input (the device reported none) the dialog's buckets go to the first.
void CPageAlarmDlg::SetSchedule(std::uint8_t flag, int day, int bucket, CfgTimeOfDay start,
                                CfgTimeOfDay stop) {
  CfgDaySchedule& schedule = inputs_.inputs[std::max(input_.Selection(), 0)].days[day];
  schedule.flag = flag;
  schedule.buckets[bucket] = {start, stop};
  bars_[day].SetTimeSegment(0, bucket, start, stop);
  bars_[day].RedrawNow();
}

const PageRegistration<CPageAlarmDlg> kAlarmPage;

}  // namespace panel
