#include "panel/pages/record_page.h"

#include <algorithm>
#include <array>

#include "panel/manager/config_manage.h"
#include "panel/pages/page_helpers.h"
#include "panel/pages/schedule_dialog.h"

namespace panel {
namespace {

constexpr int kChannels = 4;  // the record holds four, whatever the device reports
constexpr std::array<int, kDaysPerWeek> kDayBars = {1405, 1406, 1407, 1408, 1409, 1410, 1411};

}  // namespace

void CPageRecordDlg::OnInitPage() {
  bars_.Attach(*this, kDayBars);
  OnCommand(kChannel, CBN_SELCHANGE, [this] { ShowChannel(channel_.Selection()); });
  OnClick(kOpenSchedule, [this] { CDlgRecordSetting(*this).Run(hwnd()); });
}

void CPageRecordDlg::OnFirstShow() {
  FillNumberedList(channel_, kTextChannel, manager().DeviceInfo().videoInputs, kChannels);
  Page::OnFirstShow();
}

// The upload flags belong to the record, not to a channel: every channel shows the same four.
void CPageRecordDlg::ShowChannel(int channel) {
  for (int i = 0; i < kChannels; ++i) {
    ui::Check(this, kFirstUpload + i).SetChecked(schedule_.uploadAfterRecording[i] != 0);
  }
  if (channel >= 0) bars_.ShowWeek(schedule_.channels[channel].days);
}

// Without a channel (the device reported none) the dialog's buckets go to the first.
int CPageRecordDlg::ChannelOrFirst() const { return std::max(channel_.Selection(), 0); }

void CPageRecordDlg::SetSchedule(std::uint8_t flag, int day, int bucket, CfgTimeOfDay start,
                                 CfgTimeOfDay stop) {
  const int ch = ChannelOrFirst();
  CfgChannelSchedule& entry = schedule_.channels[ch];
  entry.channel = static_cast<std::uint8_t>(ch);
  entry.days[day].flag = flag;
  entry.days[day].buckets[bucket] = {start, stop};
  bars_[day].SetTimeSegment(0, bucket, start, stop);
}

// The buckets are in the record already, put there by the schedule dialog.
std::vector<Write> CPageRecordDlg::Collect() {
  for (int i = 0; i < kChannels; ++i) {
    schedule_.uploadAfterRecording[i] = ui::Check(this, kFirstUpload + i).Flag();
  }
  return {Write::Of(CFG_SET_RECORD_SCHEDULE, schedule_)};
}

const PageRegistration<CPageRecordDlg> kRecordPage;

}  // namespace panel
