#pragma once

#include <vector>

#include "panel/manager/page.h"
#include "panel/pages/three_g_records.h"
#include "panel/ui/controls.h"

namespace panel {
namespace three_g_page {
// Ids of template 195 that the code uses, and the texts it looks up.
enum ThreeGPageId : int {
  kTemplate3g = 195,
  kEnable = 1804,
  kConnectState = 1805,
  kWanIp = 1807,
  kSignal = 1809,
  kOperator = 1813,
  kModuleName = 1814,
  kSimPresent = 2015,
  kTextConnected = 53094,
  kTextDisconnected = 53095,
};
}  // namespace three_g_page

// The state of the device's 3G modem, which the user can only switch on or off. The status
// goes back to the device as it was read; it is not polled.
class CPage3gDlg final : public Page {
  using enum three_g_page::ThreeGPageId;

 public:
  CPage3gDlg();

  std::vector<Read> Reads() override;
  void Show() override;
  std::vector<Write> Collect() override;

 private:
  Cfg3gStatus status_{};

  ui::Check enable_{this, kEnable};
  ui::Edit connectState_{this, kConnectState};
  ui::Edit wanIp_{this, kWanIp};
  ui::Edit signal_{this, kSignal};
  ui::Edit operator_{this, kOperator};
  ui::Edit moduleName_{this, kModuleName};
  ui::Check simPresent_{this, kSimPresent};
};

}  // namespace panel
