#include "panel/manager/page.h"

#include "panel/lang/lang_file.h"
#include "panel/manager/config_manage.h"
#include "panel/ui/message_box.h"
#include "panel/ui/text.h"

namespace panel {
namespace {

std::vector<PageFactory>& Registry() {
  static std::vector<PageFactory> factories;
  return factories;
}

}  // namespace

void RegisterPage(PageFactory factory) { Registry().push_back(std::move(factory)); }
const std::vector<PageFactory>& RegisteredPages() { return Registry(); }

bool Page::CreatePage(CConfigManage& manager) {
  manager_ = &manager;
  if (!Create(templateId_, manager.hwnd())) return false;
  // Lets Tab walk from the panel into the page and out again.
  SetWindowLongPtrW(hwnd(), GWL_EXSTYLE,
                    GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  return true;
}

std::wstring Page::TreeText() const { return ui::Wide(title_); }

void Page::Load(int) {
  for (const Read& read : Reads()) manager().GetConfig(read);
  Show();
}

void Page::OnInit() {
  if (HasLanguagePass()) LoadDialogTexts(hwnd(), templateId_, title_);
  OnInitPage();
}

void Page::OnFirstShow() { manager().ReadPage(index_); }

void Page::OnShow(bool shown) {
  if (!shown || loaded_) return;
  loaded_ = true;
  OnFirstShow();
}

bool Page::Reject(int stringId) const {
  ui::Notice(hwnd(), LangText(stringId));
  return false;
}

}  // namespace panel
