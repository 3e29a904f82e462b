#pragma once

#include <string>
#include <vector>

#include "panel/manager/page.h"
#include "panel/pages/com_records.h"
#include "panel/ui/controls.h"

namespace panel {
namespace com_page {
// Ids of template 150 that the code uses, and the texts it looks up.
enum ComPageId : int {
  kTemplateCom = 150,
  kChannel = 1216,
  kProtocol = 1234,
  kAddress = 1238,
  kPtzBaud = 1235,
  kPtzDataBits = 1236,
  kPtzStopBits = 1262,
  kPtzParity = 1237,
  kBaud = 1464,
  kDataBits = 1465,
  kStopBits = 1466,
  kParity = 1467,
  kTextChannel = 52863,
};
}  // namespace com_page

// The serial ports: the PTZ camera of one channel at a time on the RS485 line, and the RS232 port.
// Choosing another channel reads that channel's PTZ record.
class CPageComDlg final : public Page {
  using enum com_page::ComPageId;

 public:
  CPageComDlg();

  std::vector<Read> Reads() override;
  void Show() override;
  std::vector<Write> Collect() override;

 protected:
  void OnInitPage() override;
  void OnFirstShow() override;

 private:
  void ShowComData();
  void ShowPtzData();
  void SaveComData();
  bool SavePtzData();
  int SelectComboByText(const std::wstring& text);

  CfgComPort com_{};
  CfgPtz ptz_{};
  int shownProtocol_ = -1;  // the protocol item that the last show selected

  ui::Combo channel_{this, kChannel};
  ui::Combo protocol_{this, kProtocol};
  ui::Edit address_{this, kAddress};
  ui::Combo ptzBaud_{this, kPtzBaud};
  ui::Combo ptzDataBits_{this, kPtzDataBits};
  ui::Combo ptzStopBits_{this, kPtzStopBits};
  ui::Combo ptzParity_{this, kPtzParity};
  ui::Combo baud_{this, kBaud};
  ui::Combo dataBits_{this, kDataBits};
  ui::Combo stopBits_{this, kStopBits};
  ui::Combo parity_{this, kParity};
};

}  // namespace panel
