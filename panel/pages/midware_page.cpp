#include "panel/pages/midware_page.h"

#include <initializer_list>
#include <string>

#include "panel/config/commands.h"

namespace panel {
namespace {

constexpr int kTextLimit = 74;
constexpr int kPortLimit = 5;
constexpr std::uint32_t kPortMax = 65535;
constexpr wchar_t kCenterName[] = L"数据中心 ";
constexpr const wchar_t* kTransports[] = {L"TCP", L"UDP"};  // the item index is the value

}  // namespace

const PageRegistration<CPageMidwareDtu> kMidwarePage;

CPageMidwareDtu::CPageMidwareDtu() : Page(PAGE_MIDWARE_DTU, kTemplateMidware) {}

void CPageMidwareDtu::OnInitPage() {
  // The list sorts; inserting at each position keeps the centres in their order all the same.
  for (int i = 0; i < kMidwareCenters; ++i) {
    const std::wstring name = kCenterName + std::to_wstring(i + 1);
    center_.Send(CB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name.c_str()));
  }
  center_.Select(0);
  for (const wchar_t* transport : kTransports) transport_.Add(transport);
  text_.SetLimit(kTextLimit);
  port_.SetLimit(kPortLimit);
  secondPort_.SetLimit(kPortLimit);
  // Changing the centre drops what was typed for the one shown before.
  OnCommand(kCenter, CBN_SELCHANGE, [this] { ShowData(Selected()); });
  OnClick(kEnable, [this] { OnEnable(); });
}

std::vector<Read> CPageMidwareDtu::Reads() { return {Read::Of(CFG_GET_MIDWARE, midware_)}; }

void CPageMidwareDtu::Show() { ShowData(Selected()); }

std::vector<Write> CPageMidwareDtu::Collect() {
  if (!SaveData(Selected())) return {};
  return {Write::Of(CFG_SET_MIDWARE, midware_)};
}

CfgMidwareCenter& CPageMidwareDtu::Selected() {
  const int selection = center_.Selection();
  return midware_.centers[selection >= 0 && selection < kMidwareCenters ? selection : 0];
}

void CPageMidwareDtu::ShowData(const CfgMidwareCenter& center) {
  enable_.SetChecked(center.enabled != 0);
  upload_.SetChecked(center.upload != 0);
  transport_.ShowIndex(center.transport);
  port_.ShowNumber(center.port);
  secondPort_.ShowNumber(center.secondPort);
  text_.ShowText(center.text);
  address_.ShowAddress(center.address);
  OnEnable();
}

// The checks stop at the first failure; what was collected before it stays in the record.
bool CPageMidwareDtu::SaveData(CfgMidwareCenter& center) {
  center.enabled = enable_.Checked();
  center.upload = upload_.Checked();
  transport_.CollectIndex(center.transport);
  address_.CollectAddress(center.address);
  const std::uint32_t port = port_.Digits();
  if (port > kPortMax) return Reject(kTextBadPort);
  center.port = static_cast<std::uint16_t>(port);
  const std::uint32_t secondPort = secondPort_.Digits();
  if (secondPort > kPortMax) return Reject(kTextBadSecondPort);
  center.secondPort = static_cast<std::uint16_t>(secondPort);
  text_.CollectText(center.text);
  return true;
}

// A centre that is not used keeps its settings, greyed.
void CPageMidwareDtu::OnEnable() {
  const bool enabled = enable_.Checked();
  const std::initializer_list<const ui::Control*> settings = {&address_, &port_,      &secondPort_,
                                                              &text_,    &transport_, &upload_};
  for (const ui::Control* control : settings) control->Enable(enabled);
}

}  // namespace panel
