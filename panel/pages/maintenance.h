#pragma once

#include <cstdint>
#include <string>

#include "panel/config/commands.h"
#include "panel/manager/page.h"
#include "panel/ui/controls.h"

namespace panel {

#pragma pack(push, 1)
// When the device restarts by itself.
struct CfgAutoRestart {
  std::uint8_t enabled;
  std::uint32_t day;      // 0 Sunday ... 6 Saturday, 7 every day
  std::uint32_t seconds;  // time of day; the page writes whole hours
};
#pragma pack(pop)
static_assert(sizeof(CfgAutoRestart) == 9);

// The last page: the restart schedule (written by Set), factory defaults and reboot (at once,
// after a question), import and export of the configuration file through the host, and the
// choice of a firmware file.
class CPageMaintenDlg final : public Page {
 public:
  static constexpr int kTemplate = 152;

  CPageMaintenDlg() : Page(PAGE_MAINTEN, kTemplate) {}

  std::vector<Read> Reads() override { return {Read::Of(CFG_GET_MAINTEN, record_)}; }
  void Show() override;
  std::vector<Write> Collect() override;

 protected:
  void OnInitPage() override;

 private:
  enum : int {
    kHour = 1012,
    kDay = 1330,
    kImport = 1331,
    kExport = 1332,
    kUpgrade = 1356,
    kEnable = 1435,
    kPath = 1439,
    kUpgradeFile = 1440,
    kBrowse = 1441,
    kReset = 1495,
    kReboot = 1520,
  };

  void OnEnable();
  void OnCommandAtOnce(int question, std::uint32_t code);
  void OnImport();
  void OnExport();
  void OnBrowseUpgradeFile();

  ui::Combo day_{this, kDay};
  ui::Combo hour_{this, kHour};
  ui::Check enable_{this, kEnable};
  ui::Edit path_{this, kPath};
  ui::Edit upgradeFile_{this, kUpgradeFile};
  ui::Button upgrade_{this, kUpgrade};
  std::wstring upgradePath_;
  CfgAutoRestart record_ = {};
};

}  // namespace panel
