#pragma once

#include <vector>

#include "panel/manager/page.h"
#include "panel/pages/midware_records.h"
#include "panel/ui/controls.h"

namespace panel {
namespace midware_page {
// Ids of template 186 that the code uses, and the texts it looks up.
enum MidwarePageId : int {
  kTemplateMidware = 186,
  kCenter = 1933,
  kAddress = 1658,
  kEnable = 1435,
  kUpload = 1671,
  kPort = 1094,
  kTransport = 1639,
  kSecondPort = 1100,
  kText = 1080,
  kTextBadPort = 52988,
  kTextBadSecondPort = 53240,
};
}  // namespace midware_page

// The device's links to its data centres. The device keeps all seven in one record; the page
// shows the one chosen in the list, and Set collects that one and writes them all.
class CPageMidwareDtu final : public Page {
  using enum midware_page::MidwarePageId;

 public:
  CPageMidwareDtu();

  std::vector<Read> Reads() override;
  void Show() override;
  std::vector<Write> Collect() override;

 protected:
  void OnInitPage() override;

 private:
  CfgMidwareCenter& Selected();
  void ShowData(const CfgMidwareCenter& center);
  bool SaveData(CfgMidwareCenter& center);
  void OnEnable();

  CfgMidware midware_{};

  ui::Combo center_{this, kCenter};
  ui::IpAddress address_{this, kAddress};
  ui::Check enable_{this, kEnable};
  ui::Check upload_{this, kUpload};
  ui::Edit port_{this, kPort};
  ui::Combo transport_{this, kTransport};
  ui::Edit secondPort_{this, kSecondPort};
  ui::Edit text_{this, kText};
};

}  // namespace panel
