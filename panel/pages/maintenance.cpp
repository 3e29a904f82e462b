#include "panel/pages/maintenance.h"

#include <commdlg.h>

#include <cwchar>

#include "panel/app/app.h"
#include "panel/file_dialog/file_dialog.h"
#include "panel/lang/lang_file.h"
#include "panel/manager/config_manage.h"
#include "panel/ui/message_box.h"

namespace panel {
namespace {

constexpr int kFirstWeekday = 1195;  // Sunday; to Saturday at 1201
constexpr int kDaysInWeek = 7;
constexpr int kEveryDay = 52857;
constexpr int kHoursInDay = 24;
constexpr std::uint32_t kSecondsPerHour = 3600;
constexpr int kResetQuestion = 52937;
constexpr int kRebootQuestion = 52941;
constexpr int kUpgradeLabel = 52938;

constexpr wchar_t kConfFilter[] = L"SysConf Files (*.conf)|*.conf||";
constexpr wchar_t kImportCaption[] = L"Import SysConf FileDialog";
constexpr wchar_t kExportCaption[] = L"FileDialog";
constexpr wchar_t kConfExtension[] = L".conf";
constexpr DWORD kFileFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

bool EndsWithConf(const std::wstring& path) {
  const std::size_t length = std::wcslen(kConfExtension);
  return path.size() >= length &&
         _wcsicmp(path.c_str() + path.size() - length, kConfExtension) == 0;
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

const PageRegistration<CPageMaintenDlg> kMaintenance;

void CPageMaintenDlg::OnInitPage() {
  day_.Clear();
  for (int day = 0; day < kDaysInWeek; ++day) day_.Add(LangText(kFirstWeekday + day));
  day_.Add(LangText(kEveryDay));
  hour_.Clear();
  for (int hour = 0; hour < kHoursInDay; ++hour) {
    wchar_t item[8];
    std::swprintf(item, 8, L"%02d:00", hour);
    hour_.Add(item);
  }
  OnClick(kEnable, [this] { OnEnable(); });
  OnClick(kReset, [this] { OnCommandAtOnce(kResetQuestion, CFG_FACTORY_DEFAULT); });
  OnClick(kReboot, [this] { OnCommandAtOnce(kRebootQuestion, CFG_REBOOT); });
  OnClick(kImport, [this] { OnImport(); });
  OnClick(kExport, [this] { OnExport(); });
  OnClick(kBrowse, [this] { OnBrowseUpgradeFile(); });
}

void CPageMaintenDlg::Show() {
  enable_.SetChecked(record_.enabled);
  day_.ShowIndex(record_.day);
  hour_.ShowIndex(record_.seconds / kSecondsPerHour);
  OnEnable();
}

std::vector<Write> CPageMaintenDlg::Collect() {
  record_.enabled = enable_.Flag();
  day_.CollectIndex(record_.day);
  if (hour_.Selection() >= 0) record_.seconds = hour_.Selection() * kSecondsPerHour;
  return {Write::Of(CFG_SET_MAINTEN, record_)};
}

void CPageMaintenDlg::OnEnable() {
  day_.Enable(enable_.Checked());
  hour_.Enable(enable_.Checked());
}

void CPageMaintenDlg::OnCommandAtOnce(int question, std::uint32_t code) {
  if (ui::Confirm(hwnd(), LangText(question))) manager().Request(code);
}

void CPageMaintenDlg::OnImport() {
  CXFileDialog dialog(true, kConfFilter, kFileFlags, GetAncestor(hwnd(), GA_ROOT));
  dialog.SetOsStyle(CXFileDialog::kStyleOld);
  dialog.SetCaption(kImportCaption);
  if (dialog.DoModal() != IDOK) return;
  const std::wstring path = dialog.GetPathName();
  path_.SetText(path);
  if (!path.empty() && Exists(path)) theApp.CallConfigFile(MDVR_FILE_IMPORT, ui::Ansi(path));
}

void CPageMaintenDlg::OnExport() {
  // An open dialog too, so that the user may type the name of a file that does not exist yet.
  CXFileDialog dialog(true, kConfFilter, kFileFlags, GetAncestor(hwnd(), GA_ROOT));
  dialog.SetOsStyle(CXFileDialog::kStyleOld);
  dialog.SetCaption(kExportCaption);
  if (dialog.DoModal() != IDOK) return;
  std::wstring path = dialog.GetPathName();
  if (!EndsWithConf(path)) path += kConfExtension;
  path_.SetText(path);
  theApp.CallConfigFile(MDVR_FILE_EXPORT, ui::Ansi(path));
}

void CPageMaintenDlg::OnBrowseUpgradeFile() {
  const std::wstring label = LangText(kUpgradeLabel);
  const std::wstring filter = label + L" (*.cramfs)|*.cramfs|" + label +
                              L" (*.squashfs)|*.squashfs|" + label + L" (*.ukf)|*.ukf|*.*|*.*||";
  const std::wstring path = ChooseFile(true, filter, kFileFlags, GetAncestor(hwnd(), GA_ROOT));
  if (path.empty()) return;
  upgradePath_ = path;
  upgradeFile_.SetText(path);
  upgrade_.Enable(true);
}

}  // namespace panel
