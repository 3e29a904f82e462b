#include "panel/pages/three_g_page.h"

#include <string>

#include "panel/config/commands.h"
#include "panel/lang/lang_file.h"

namespace panel {
namespace {

constexpr wchar_t kUnknown[] = L"未知";

const wchar_t* OperatorName(const Cfg3gStatus& status) {
  if (!status.hasSim) return kUnknown;
  switch (status.simOperator) {
    case OPERATOR_UNICOM: return L"联通";
    case OPERATOR_MOBILE: return L"移动";
    case OPERATOR_TELECOM: return L"电信";
    default: return kUnknown;
  }
}

// The level in steps of 20%; a device that reports more than five steps shows more than 100%.
std::wstring SignalText(std::uint8_t level) {
  return std::to_wstring(level * 100 / kMaxSignalLevel) + L"%";
}

}  // namespace

CPage3gDlg::CPage3gDlg() : Page(PAGE_3G, kTemplate3g) {}

std::vector<Read> CPage3gDlg::Reads() { return {Read::Of(CFG_GET_3G, status_)}; }

void CPage3gDlg::Show() {
  connectState_.SetText(LangText(status_.connected ? kTextConnected : kTextDisconnected));
  wanIp_.ShowText(status_.wanIp);
  enable_.SetChecked(status_.enabled != 0);
  signal_.SetText(SignalText(status_.signal));
  simPresent_.SetChecked(status_.hasSim != 0);
  operator_.SetText(OperatorName(status_));
  if (status_.hasModuleName) {
    moduleName_.ShowText(status_.moduleName);
  } else {
    moduleName_.SetText(kUnknown);
  }
}

std::vector<Write> CPage3gDlg::Collect() {
  status_.enabled = enable_.Flag();
  return {Write::Of(CFG_SET_3G, status_)};
}

const PageRegistration<CPage3gDlg> kThreeGPage;

}  // namespace panel
