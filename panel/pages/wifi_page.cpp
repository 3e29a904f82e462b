#include "panel/pages/wifi_page.h"

#include <cstring>

#include "panel/config/commands.h"
#include "panel/lang/lang_file.h"
#include "panel/manager/config_manage.h"
#include "panel/ui/text.h"

namespace panel {
namespace {

constexpr int kEssidLimit = 30;  // what the user may type; the field holds 32
constexpr int kKeyLimit = 62;
constexpr std::size_t kMacBytes = 23;
constexpr std::size_t kEssidBytes = 32;  // a name may fill the field without a terminator
constexpr DWORD kListStyle = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT;
constexpr std::uint8_t kConnected = 1;

enum ApColumn : int { kColumnEssid = 0, kColumnSecurity = 1 };

}  // namespace

const PageRegistration<CPageWifiDlg> kWifiPage;

CPageWifiDlg::CPageWifiDlg() : Page(PAGE_WIFI, kTemplateWifi) {}

void CPageWifiDlg::OnInitPage() {
  images_.emplace();
  listAp_.Attach(Item(kApList));
  listAp_.SetImageList(images_->List());
  listAp_.DeleteAllItems(REPORT_ROW_ALL);
  while (listAp_.DeleteColumn(0)) {
  }
  RECT client{};
  GetClientRect(listAp_.hwnd(), &client);
  const int width = client.right / 2 - 1;
  listAp_.InsertColumn(kColumnEssid, LangText(kTextEssidColumn), LVCFMT_LEFT, width, -1);
  listAp_.InsertColumn(kColumnSecurity, LangText(kTextSecurityColumn), LVCFMT_LEFT, width, -1);
  listAp_.SetExtendedStyle(kListStyle);
  essid_.SetLimit(kEssidLimit);
  key_.SetLimit(kKeyLimit);
  staticIp_.SetChecked(true);
  OnClick(kSearch, [this] { OnSearch(); });
  OnNotify(kApList, NM_DBLCLK, [this](NMHDR& header) {
    SelectAp(reinterpret_cast<NMITEMACTIVATE&>(header).iItem);
    return 0;
  });
}

std::vector<Read> CPageWifiDlg::Reads() {
  return {Read::Of(CFG_GET_WIFI_IP, wifiIp_), Read::Of(CFG_GET_WIFI_LINK, wifiLink_)};
}

void CPageWifiDlg::Show() {
  // Both radios of the pair, so that "Close" never stays checked beside "Enable".
  enable_.SetChecked(wifiIp_.enabled != 0);
  close_.SetChecked(wifiIp_.enabled == 0);
  dhcp_.SetChecked(wifiIp_.dhcp != 0);
  staticIp_.SetChecked(wifiIp_.dhcp == 0);
  ip_.ShowAddress(wifiIp_.ip);
  mask_.ShowAddress(wifiIp_.mask);
  gateway_.ShowAddress(wifiIp_.gateway);
  mac_.ShowText(wifiIp_.mac);
  defaultGateway_.SetChecked(wifiIp_.defaultGateway != 0);

  essid_.ShowText(wifiLink_.essid);
  linkEssid_ = wifiLink_.essid.view();
  key_.ShowText(wifiLink_.key);
  security_ = wifiLink_.security;
  conState_ = LangText(wifiLink_.linkState == kConnected ? kTextConnected : kTextNoConnect);
  state_.SetText(conState_);
  // Without a link the icon stays as it was.
  if (wifiLink_.linkState != 0) ShowSignal(wifiLink_.signal);
}

std::vector<Write> CPageWifiDlg::Collect() {
  wifiIp_.enabled = enable_.Checked();
  wifiIp_.dhcp = dhcp_.Checked();
  wifiIp_.defaultGateway = defaultGateway_.Checked();
  ip_.CollectAddress(wifiIp_.ip);
  mask_.CollectAddress(wifiIp_.mask);
  gateway_.CollectAddress(wifiIp_.gateway);
  mac_.CollectText(wifiIp_.mac, kMacBytes);
  essid_.CollectText(wifiLink_.essid, kEssidBytes);
  key_.CollectText(wifiLink_.key);
  wifiLink_.security = security_;
  return {Write::Of(CFG_SET_WIFI_IP, wifiIp_), Write::Of(CFG_SET_WIFI_LINK, wifiLink_)};
}

// A failed scan lists the last one that the device answered again.
void CPageWifiDlg::OnSearch() {
  if (const auto reply = manager().Request(CFG_GET_WIFI_SCAN)) {
    // Whole entries only; trailing bytes are ignored.
    apList_.assign(reply->size() / sizeof(CfgWifiAp), CfgWifiAp{});
    if (!apList_.empty())
      std::memcpy(apList_.data(), reply->data(), apList_.size() * sizeof(CfgWifiAp));
  }
  FillApList();
}

void CPageWifiDlg::FillApList() {
  listAp_.DeleteAllItems(REPORT_ROW_ALL);
  for (const CfgWifiAp& ap : apList_) {
    const bool rated = ap.signal >= 1 && ap.signal <= WifiSignalImages::kLevels;
    const int row = listAp_.InsertItem(listAp_.GetItemCount(REPORT_ROW_ALL), L"");
    listAp_.SetItemText(row, kColumnEssid, ui::Wide(ap.essid.view()));
    listAp_.SetItemText(row, kColumnSecurity, SecurityText(ap.security));
    listAp_.SetItemImage(row, kColumnEssid, rated ? ap.signal - 1 : 0);
  }
}

std::wstring CPageWifiDlg::SecurityText(int type) {
  switch (type) {
    case kWifiWep: return L"WEP";
    case kWifiWpa8021x: return L"WPA/WPA2(802.1x)";
    case kWifiWpaPsk: return L"WPA-PSK/WPA2-PSK";
    default: return LangText(kTextNoSecurity);
  }
}

std::optional<CfgWifiAp> CPageWifiDlg::GetAp(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= apList_.size()) return std::nullopt;
  return apList_[static_cast<std::size_t>(index)];
}

// The rows are in the order of the scan, so row i is access point i.
void CPageWifiDlg::SelectAp(int row) {
  if (row < 0 || row >= listAp_.GetItemCount(REPORT_ROW_ALL)) return;
  const std::optional<CfgWifiAp> ap = GetAp(row);
  if (!ap) return;
  security_ = ap->security;
  const bool isLink = ap->essid.view() == linkEssid_;
  essid_.ShowText(ap->essid);
  key_.SetText(L"");
  state_.SetText(isLink ? conState_ : LangText(kTextNoConnect));
  if (isLink) ShowSignal(wifiLink_.signal);
}

void CPageWifiDlg::ShowSignal(std::uint8_t signal) const {
  signal_.Send(STM_SETICON, reinterpret_cast<WPARAM>(images_->Icon(signal)));
}

}  // namespace panel
