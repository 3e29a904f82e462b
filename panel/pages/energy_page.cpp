#include "panel/pages/energy_page.h"

#include "panel/config/commands.h"

namespace panel {

CPageEnergyDlg::CPageEnergyDlg() : Page(PAGE_ENERGY, kTemplateEnergy) {}

std::wstring CPageEnergyDlg::TreeText() const { return L"省电模式"; }

std::vector<Read> CPageEnergyDlg::Reads() { return {Read::Of(CFG_GET_ENERGY, record_)}; }

// A mode the page does not know leaves the radios as they were.
void CPageEnergyDlg::Show() {
  if (record_.mode == ENERGY_NORMAL || record_.mode == ENERGY_LOW_POWER) {
    normal_.SetChecked(record_.mode == ENERGY_NORMAL);
    lowPower_.SetChecked(record_.mode == ENERGY_LOW_POWER);
  }
  dial3g_.SetChecked(record_.dial3g != 0);
  networkOff_.SetChecked(record_.networkOff != 0);
  wifiOn_.SetChecked(record_.wifiOn != 0);
}

// With neither radio checked the mode stays as the device reported it.
std::vector<Write> CPageEnergyDlg::Collect() {
  if (normal_.Checked()) {
    record_.mode = ENERGY_NORMAL;
  } else if (lowPower_.Checked()) {
    record_.mode = ENERGY_LOW_POWER;
  }
  record_.dial3g = dial3g_.Flag();
  record_.networkOff = networkOff_.Flag();
  record_.wifiOn = wifiOn_.Flag();
  return {Write::Of(CFG_SET_ENERGY, record_)};
}

const PageRegistration<CPageEnergyDlg> kEnergyPage;

}  // namespace panel
