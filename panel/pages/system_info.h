#pragma once

#include "panel/config/commands.h"
#include "panel/config/device_info.h"
#include "panel/manager/page.h"
#include "panel/ui/controls.h"

namespace panel {

// The first page: the device's identity and equipment in a two-column list. It holds the panel's
// one CfgDeviceInfo, which the general page edits and the other pages read; it writes nothing.
class CPageSysInfoDlg final : public Page {
 public:
  static constexpr int kTemplate = 137;

  CPageSysInfoDlg() : Page(PAGE_SYSINFO, kTemplate) {}

  CfgDeviceInfo& Record() { return record_; }

  std::vector<Read> Reads() override { return {Read::Of(CFG_GET_DEVICE_INFO, record_)}; }
  void Show() override { ShowData(); }

 protected:
  void OnInitPage() override;
  void OnSize(int width, int height) override;

 private:
  static constexpr int kList = 1003;

  void ShowData();

  ui::ListView list_{this, kList};
  CfgDeviceInfo record_ = {};
};

}  // namespace panel
