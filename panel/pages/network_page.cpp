#include "panel/pages/network_page.h"

#include <cstdint>

#include "panel/config/commands.h"

namespace panel {
namespace {

constexpr std::uint32_t kMaxPort = 65535;
constexpr int kPortDigits = 5;
constexpr int kLongTextLimit = 60;
constexpr int kShortTextLimit = 30;
constexpr int kNtpServerLimit = 80;

}  // namespace

CPageNetWork::CPageNetWork() : Page(PAGE_NETWORK, kTemplateNetwork) {}

template <class Visit>
void CPageNetWork::ForEachAddress(Visit visit) {
  visit(ip_, network_.ip);
  visit(mask_, network_.mask);
  visit(gateway_, network_.gateway);
  visit(dns1_, network_.dns1);
  visit(dns2_, network_.dns2);
}

template <class Visit>
void CPageNetWork::ForEachMailText(Visit visit) {
  visit(smtpUser_, email_.user);
  visit(smtpPassword_, email_.password);
  visit(mailTitle_, email_.title);
  visit(receiver1_, email_.receiver1);
  visit(receiver2_, email_.receiver2);
  visit(receiver3_, email_.receiver3);
  visit(sender_, email_.sender);
}

void CPageNetWork::OnInitPage() {
  for (const ui::Edit* edit :
       {&smtpServer_, &smtpUser_, &mailTitle_, &receiver1_, &receiver2_, &receiver3_}) {
    edit->SetLimit(kLongTextLimit);
  }
  smtpPassword_.SetLimit(kShortTextLimit);
  sender_.SetLimit(kShortTextLimit);
  smtpPort_.SetLimit(kPortDigits);
  httpPort_.SetLimit(kPortDigits);
  ntpServer_.SetLimit(kNtpServerLimit);
  OnClick(kStaticIp, [this] { OnStaticIp(); });
  OnClick(kDhcp, [this] { OnDhcp(); });
  OnClick(kNtpEnable, [this] { OnNtpEnable(); });
  OnClick(kEmailEnable, [this] { OnEmailEnable(); });
}

std::vector<Read> CPageNetWork::Reads() {
  return {Read::Of(CFG_GET_NETWORK, network_), Read::Of(CFG_GET_EMAIL, email_),
          Read::Of(CFG_GET_NTP, ntp_)};
}

void CPageNetWork::Show() {
  ShowData();
  ShowEmail();
}

// A rejected port withholds its own rows only: the mail still goes when its port is right.
// The mail record is withheld silently when it has never been read, since nobody sees it.
std::vector<Write> CPageNetWork::Collect() {
  std::vector<Write> writes;
  if (SaveData()) {
    writes.push_back(Write::Of(CFG_SET_NETWORK, network_));
    writes.push_back(Write::Of(CFG_SET_NTP, ntp_));
  }
  if (SaveEmail()) writes.push_back(Write::Of(CFG_SET_EMAIL, email_, /*quiet=*/true));
  return writes;
}

// The device's tools set static addresses only, so whatever the device reports, the page shows
// and sends a static address.
void CPageNetWork::ShowData() {
  network_.addressMode = kStaticAddress;
  staticIp_.SetChecked(true);
  ForEachAddress(
      [](const ui::IpAddress& control, const auto& field) { control.ShowAddress(field); });
  mac_.ShowText(network_.mac);
  httpPort_.ShowNumber(network_.httpPort);
  ntpEnable_.SetChecked(ntp_.enabled != 0);
  ntpServer_.ShowText(ntp_.server);
  OnNtpEnable();
}

void CPageNetWork::ShowEmail() {
  smtpServer_.ShowText(email_.smtpServer);
  smtpPort_.ShowNumber(email_.smtpPort);
  ForEachMailText([](const ui::Edit& edit, const auto& field) { edit.ShowText(field); });
  emailEnable_.SetChecked(email_.enabled != 0);
  OnEmailEnable();
}

// The addresses and the MAC text are in the record before the port is checked; they go out with
// the next accepted Set. A port of 0 is accepted.
bool CPageNetWork::SaveData() {
  ForEachAddress([](const ui::IpAddress& control, auto& field) { control.CollectAddress(field); });
  mac_.CollectText(network_.mac);
  const std::uint32_t port = httpPort_.Digits();
  if (port > kMaxPort) return Reject(kTextBadPort);
  network_.httpPort = static_cast<std::uint16_t>(port);
  ntp_.enabled = ntpEnable_.Flag();
  ntpServer_.CollectText(ntp_.server);
  return true;
}

// Only the server precedes the port check, as in the device's own tools.
bool CPageNetWork::SaveEmail() {
  smtpServer_.CollectText(email_.smtpServer);
  const std::uint32_t port = smtpPort_.Digits();
  if (port > kMaxPort) return Reject(kTextBadPort);
  email_.smtpPort = port;
  ForEachMailText([](const ui::Edit& edit, auto& field) { edit.CollectText(field); });
  email_.enabled = emailEnable_.Flag();
  return true;
}

void CPageNetWork::OnStaticIp() {
  staticIp_.SetChecked(true);
  dhcp_.SetChecked(false);
  EnableAddresses(true);
}

void CPageNetWork::OnDhcp() {
  dhcp_.SetChecked(true);
  staticIp_.SetChecked(false);
  EnableAddresses(false);
}

void CPageNetWork::EnableAddresses(bool enabled) {
  ForEachAddress([enabled](const ui::IpAddress& control, const auto&) { control.Enable(enabled); });
}

void CPageNetWork::OnNtpEnable() const { ntpServer_.Enable(ntpEnable_.Checked()); }

void CPageNetWork::OnEmailEnable() {
  const bool enabled = emailEnable_.Checked();
  smtpServer_.Enable(enabled);
  smtpPort_.Enable(enabled);
  ForEachMailText([enabled](const ui::Edit& edit, const auto&) { edit.Enable(enabled); });
}

const PageRegistration<CPageNetWork> kNetworkPage;

}  // namespace panel
