#pragma once

#include <vector>

#include "panel/manager/page.h"
#include "panel/pages/network_records.h"
#include "panel/ui/controls.h"

namespace panel {
namespace network_page {
// Ids of template 140 that the code uses, and the texts it looks up.
enum NetworkPageId : int {
  kTemplateNetwork = 140,
  kStaticIp = 1066,
  kDhcp = 1065,
  kIp = 1067,
  kMask = 1068,
  kGateway = 1069,
  kDns1 = 1072,
  kDns2 = 1073,
  kHttpPort = 1076,
  kMac = 1501,
  kNtpEnable = 1120,
  kNtpServer = 1118,
  kEmailEnable = 1108,
  kSmtpServer = 1109,
  kSmtpPort = 1110,
  kSmtpUser = 1111,
  kSmtpPassword = 1112,
  kSender = 1113,
  kReceiver2 = 1114,
  kMailTitle = 1115,
  kReceiver1 = 1116,
  kReceiver3 = 1117,
  kTextBadPort = 52988,
};
}  // namespace network_page

// The wired network, the time server and the alarm mail. The mail's controls are in the template
// but never shown; its record still makes the round trip on every read and Set.
class CPageNetWork final : public Page {
  using enum network_page::NetworkPageId;

 public:
  CPageNetWork();

  std::vector<Read> Reads() override;
  void Show() override;
  std::vector<Write> Collect() override;

 protected:
  void OnInitPage() override;

 private:
  void ShowData();
  void ShowEmail();
  bool SaveData();
  bool SaveEmail();
  void OnStaticIp();
  void OnDhcp();
  void OnNtpEnable() const;
  void OnEmailEnable();
  void EnableAddresses(bool enabled);
  // The five addresses and the mail's texts (all but the server) beside their controls.
  template <class Visit>
  void ForEachAddress(Visit visit);
  template <class Visit>
  void ForEachMailText(Visit visit);

  CfgNetwork network_{};
  CfgEmail email_{};
  CfgNtp ntp_{};

  ui::Check staticIp_{this, kStaticIp};
  ui::Check dhcp_{this, kDhcp};
  ui::IpAddress ip_{this, kIp};
  ui::IpAddress mask_{this, kMask};
  ui::IpAddress gateway_{this, kGateway};
  ui::IpAddress dns1_{this, kDns1};
  ui::IpAddress dns2_{this, kDns2};
  ui::Edit httpPort_{this, kHttpPort};
  ui::Edit mac_{this, kMac};
  ui::Check ntpEnable_{this, kNtpEnable};
  ui::Edit ntpServer_{this, kNtpServer};

  ui::Check emailEnable_{this, kEmailEnable};
  ui::Edit smtpServer_{this, kSmtpServer};
  ui::Edit smtpPort_{this, kSmtpPort};
  ui::Edit smtpUser_{this, kSmtpUser};
  ui::Edit smtpPassword_{this, kSmtpPassword};
  ui::Edit sender_{this, kSender};
  ui::Edit mailTitle_{this, kMailTitle};
  ui::Edit receiver1_{this, kReceiver1};
  ui::Edit receiver2_{this, kReceiver2};
  ui::Edit receiver3_{this, kReceiver3};
};

}  // namespace panel
