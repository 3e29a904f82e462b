#include "panel/pages/com_page.h"

#include <algorithm>
#include <initializer_list>

#include "panel/config/commands.h"
#include "panel/manager/config_manage.h"
#include "panel/pages/page_helpers.h"
#include "panel/ui/message_box.h"
#include "panel/ui/text.h"

namespace panel {
namespace {

constexpr int kAddressLimit = 3;
constexpr std::uint32_t kAddressMax = 255;
// Not looked up in the language file.
constexpr wchar_t kBadAddress[] = L"请输入正确的地址位,介于(0~255)之间";
// The channel count is one byte.
constexpr int kMostChannels = 255;

using Items = std::initializer_list<const wchar_t*>;
const Items kProtocols = {L"PELCO-P", L"PELCO-D", L"Sony EVI-D100/P"};
const Items kPtzRates = {L"110",  L"300",   L"600",   L"1200",  L"2400",  L"4800",
                         L"9600", L"19200", L"38400", L"57600", L"115200"};
// "380400" is what the device's own menu offers.
const Items kComRates = {L"110",    L"300",    L"600",    L"1200",  L"2400",  L"4800",
                         L"9600",   L"14400",  L"19200",  L"38400", L"57600", L"115200",
                         L"230400", L"380400", L"460800", L"921600"};
const Items kDataBitCounts = {L"5", L"6", L"7", L"8"};
const Items kStopBitCounts = {L"1", L"2"};
const Items kPtzParities = {L"None", L"Odd", L"Even"};  // the item index is the value
const Items kComParities = {L"None", L"Odd", L"Even", L"Mark", L"Space"};

void Fill(const ui::Combo& list, const Items& items) {
  list.Clear();
  for (const wchar_t* item : items) list.Add(item);
}

}  // namespace

const PageRegistration<CPageComDlg> kComPage;

CPageComDlg::CPageComDlg() : Page(PAGE_COM, kTemplateCom) {}

void CPageComDlg::OnInitPage() {
  Fill(protocol_, kProtocols);
  Fill(ptzBaud_, kPtzRates);
  Fill(ptzDataBits_, kDataBitCounts);
  Fill(ptzStopBits_, kStopBitCounts);
  Fill(ptzParity_, kPtzParities);
  Fill(baud_, kComRates);
  Fill(dataBits_, kDataBitCounts);
  Fill(stopBits_, kStopBitCounts);
  Fill(parity_, kComParities);
  address_.SetLimit(kAddressLimit);
  channel_.Clear();
  // Another channel's PTZ record; what was typed on the page is dropped.
  OnCommand(kChannel, CBN_SELCHANGE, [this] { manager().ReadPage(index()); });
}

// The channels come from the device information as it stands at the first show, once.
void CPageComDlg::OnFirstShow() {
  FillNumberedList(channel_, kTextChannel, manager().DeviceInfo().videoInputs, kMostChannels);
  Page::OnFirstShow();
}

// Without a channel to choose the PTZ request names none.
std::vector<Read> CPageComDlg::Reads() {
  return {Read::Of(CFG_GET_PTZ, ptz_, channel_.Selection() + 1), Read::Of(CFG_GET_COM, com_)};
}

void CPageComDlg::Show() {
  ShowComData();
  ShowPtzData();
}

std::vector<Write> CPageComDlg::Collect() {
  SaveComData();
  std::vector<Write> writes = {Write::Of(CFG_SET_COM, com_)};
  if (SavePtzData()) writes.push_back(Write::Of(CFG_SET_PTZ, ptz_));
  return writes;
}

// A value that its list lacks shows no selection, and then goes back as it was read.
void CPageComDlg::ShowComData() {
  baud_.ShowNumber(com_.baudRate);
  dataBits_.ShowNumber(com_.dataBits);
  stopBits_.ShowNumber(com_.stopBits);
  parity_.ShowIndex(com_.parity);
}

void CPageComDlg::ShowPtzData() {
  SelectComboByText(ui::Wide(ptz_.protocol.view()));
  shownProtocol_ = protocol_.Selection();
  address_.ShowNumber(ptz_.address);
  ptzBaud_.ShowNumber(ptz_.baudRate);
  ptzDataBits_.ShowNumber(ptz_.dataBits);
  ptzStopBits_.ShowNumber(ptz_.stopBits);
  ptzParity_.ShowIndex(ptz_.parity);
}

void CPageComDlg::SaveComData() {
  baud_.CollectNumber(com_.baudRate);
  dataBits_.CollectNumber(com_.dataBits);
  stopBits_.CollectNumber(com_.stopBits);
  parity_.CollectIndex(com_.parity);
}

bool CPageComDlg::SavePtzData() {
  const std::uint32_t address = address_.Digits();
  if (address > kAddressMax) {
    ui::Notice(hwnd(), kBadAddress);
    return false;
  }
  ptz_.address = static_cast<std::uint8_t>(address);
  // A protocol left as shown keeps the name as read, even one that fills the field.
  const int protocol = protocol_.Selection();
  if (protocol != shownProtocol_) {
    ptz_.protocol.assign(protocol >= 0 ? ui::Ansi(protocol_.ItemText(protocol)) : std::string());
  }
  ptz_.channel = static_cast<std::uint8_t>(std::max(channel_.Selection(), 0));
  ptzBaud_.CollectNumber(ptz_.baudRate);
  ptzDataBits_.CollectNumber(ptz_.dataBits);
  ptzStopBits_.CollectNumber(ptz_.stopBits);
  ptzParity_.CollectIndex(ptz_.parity);
  return true;
}

// A name that the list lacks goes in before its last item, and stays for later shows. An empty
// name leaves the selection as it was.
int CPageComDlg::SelectComboByText(const std::wstring& text) {
  if (text.empty()) return -1;
  int found = -1;
  for (int i = 0; i < protocol_.Count() && found < 0; ++i) {
    if (protocol_.ItemText(i) == text) found = i;
  }
  if (found < 0) {
    found =
        static_cast<int>(protocol_.Send(CB_INSERTSTRING, static_cast<WPARAM>(protocol_.Count() - 1),
                                        reinterpret_cast<LPARAM>(text.c_str())));
  }
  protocol_.Select(found);
  return found;
}

}  // namespace panel
