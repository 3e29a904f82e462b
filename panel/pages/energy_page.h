#pragma once

#include <string>
#include <vector>

#include "panel/manager/page.h"
#include "panel/pages/energy_records.h"
#include "panel/ui/controls.h"

namespace panel {
namespace energy_page {
// Ids of template 2003 that the code uses.
enum EnergyPageId : int {
  kTemplateEnergy = 2003,
  kNormalMode = 2012,
  kLowPowerMode = 2013,
  kDial3g = 2014,
  kNetworkOff = 2015,
  kWifiOn = 2016,
};
}  // namespace energy_page

// Normal or low-power mode, and what the device switches at power-on. Its texts are those of its
// template whatever the language file says.
class CPageEnergyDlg final : public Page {
  using enum energy_page::EnergyPageId;

 public:
  CPageEnergyDlg();

  std::wstring TreeText() const override;
  std::vector<Read> Reads() override;
  void Show() override;
  std::vector<Write> Collect() override;

 protected:
  bool HasLanguagePass() const override { return false; }

 private:
  CfgEnergy record_{};

  ui::Check normal_{this, kNormalMode};
  ui::Check lowPower_{this, kLowPowerMode};
  ui::Check dial3g_{this, kDial3g};
  ui::Check networkOff_{this, kNetworkOff};
  ui::Check wifiOn_{this, kWifiOn};
};

}  // namespace panel
