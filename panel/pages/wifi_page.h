#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "panel/controls/report_ctrl.h"
#include "panel/manager/page.h"
#include "panel/pages/wifi_records.h"
#include "panel/pages/wifi_signal.h"
#include "panel/ui/controls.h"

namespace panel {
namespace wifi_page {
// Ids of template 196 that the code uses, and the texts it looks up.
enum WifiPageId : int {
  kTemplateWifi = 196,
  kApList = 1829,
  kSearch = 1839,
  kEssid = 1818,
  kSignal = 1840,
  kKey = 1820,
  kState = 1830,
  kEnable = 1822,
  kClose = 1823,
  kStaticIp = 1066,
  kDhcp = 1065,
  kIp = 1067,
  kMask = 1068,
  kGateway = 1069,
  kMac = 1501,
  kDefaultGateway = 1828,
  kTextEssidColumn = 53099,
  kTextSecurityColumn = 53100,
  kTextNoSecurity = 53102,
  kTextNoConnect = 53103,
  kTextConnected = 53104,
};
}  // namespace wifi_page

// The wireless interface: on or off, its addresses, the network it joins and how that link
// stands. Search asks the device to scan; a double click on an access point takes its name.
class CPageWifiDlg final : public Page {
  using enum wifi_page::WifiPageId;

 public:
  CPageWifiDlg();

  std::vector<Read> Reads() override;
  void Show() override;
  std::vector<Write> Collect() override;

 protected:
  void OnInitPage() override;

 private:
  void OnSearch();
  void FillApList();
  static std::wstring SecurityText(int type);
  std::optional<CfgWifiAp> GetAp(int index) const;
  void SelectAp(int row);
  void ShowSignal(std::uint8_t signal) const;

  CfgWifiIp wifiIp_{};
  CfgWifiLink wifiLink_{};
  std::vector<CfgWifiAp> apList_;  // of the last scan that the device answered
  std::wstring conState_;          // the connection state last shown
  std::string linkEssid_;          // the link's network name last shown
  std::uint8_t security_ = 0;      // what Set writes: the link's, or the access point's chosen
  std::optional<WifiSignalImages> images_;

  CReportCtrl listAp_;
  ui::Edit essid_{this, kEssid};
  ui::Edit key_{this, kKey};
  ui::Edit state_{this, kState};
  ui::Static signal_{this, kSignal};
  ui::Check enable_{this, kEnable};
  ui::Check close_{this, kClose};
  ui::Check staticIp_{this, kStaticIp};
  ui::Check dhcp_{this, kDhcp};
  ui::IpAddress ip_{this, kIp};
  ui::IpAddress mask_{this, kMask};
  ui::IpAddress gateway_{this, kGateway};
  ui::Edit mac_{this, kMac};
  ui::Check defaultGateway_{this, kDefaultGateway};
};

}  // namespace panel
