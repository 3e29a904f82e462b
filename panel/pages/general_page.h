#pragma once

#include <windows.h>

#include <vector>

#include "panel/manager/page.h"
#include "panel/pages/general_records.h"
#include "panel/ui/controls.h"

namespace panel {
namespace general_page {
// Ids of template 138 that the code uses, and the texts it looks up.
enum GeneralPageId : int {
  kTemplateGeneral = 138,
  kDate = 1006,
  kTime = 1007,
  kSetTime = 1008,
  kPcSync = 1009,
  kLanguage = 1013,
  kVideoStandard = 1015,
  kName = 1456,
  kSerial = 1458,  // hidden
  kTextChinese = 52858,
  kTextEnglish = 52859,
};
}  // namespace general_page

// The device's clock, menu language, video standard and name. The two time buttons write the clock
// at once; the rest lives in the panel's one device-information record, which Set writes whole.
class CPageNormalSetDlg final : public Page {
  using enum general_page::GeneralPageId;

 public:
  CPageNormalSetDlg();

  std::vector<Read> Reads() override;
  void Show() override;
  std::vector<Write> Collect() override;

 protected:
  void OnInitPage() override;

 private:
  void ShowTime();
  void OnPcSync();
  void OnSetTime();
  void SendTime(const SYSTEMTIME& time);

  CfgTime time_{};

  ui::DateTime date_{this, kDate};
  ui::DateTime clock_{this, kTime};
  ui::Combo language_{this, kLanguage};
  ui::Combo standard_{this, kVideoStandard};
  ui::Edit name_{this, kName};
  ui::Edit serial_{this, kSerial};
};

}  // namespace panel
