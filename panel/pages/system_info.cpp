#include "panel/pages/system_info.h"

#include <string>

#include "panel/lang/lang_file.h"

namespace panel {
namespace {

constexpr int kItemHeading = 52838;
constexpr int kInformationHeading = 52839;
// The list keeps the template's margins as the page is sized, so no part of it is cut off.
constexpr RECT kListMargins = {7, 8, 7, 8};  // dialog units

std::wstring Number(int value) { return std::to_wstring(value); }

}  // namespace

const PageRegistration<CPageSysInfoDlg> kSystemInformation;

void CPageSysInfoDlg::OnInitPage() {
  list_.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  list_.DeleteAllRows();
  list_.DeleteAllColumns();
  const int width = list_.ClientWidth() / 2;
  list_.AddColumn(LangText(kItemHeading), width);
  list_.AddColumn(LangText(kInformationHeading), width);
}

void CPageSysInfoDlg::OnSize(int width, int height) {
  RECT margins = kListMargins;
  MapDialogRect(hwnd(), &margins);
  MoveWindow(list_.hwnd(), margins.left, margins.top, width - margins.left - margins.right,
             height - margins.top - margins.bottom, TRUE);
  const int column = list_.ClientWidth() / 2;
  for (int i = 0; i < list_.Columns(); ++i) list_.Send(LVM_SETCOLUMNWIDTH, i, column);
}

void CPageSysInfoDlg::ShowData() {
  const std::pair<int, std::wstring> rows[] = {
      {52834, ui::Wide(record_.name.view())},
      {52850, ui::Wide(record_.serial.view())},
      {52848, ui::Wide(record_.softwareVersion.view())},
      {52849, ui::Wide(record_.hardwareVersion.view())},
      {52840, Number(record_.videoInputs)},
      {52841, Number(record_.videoOutputs)},
      {52842, Number(record_.audioInputs)},
      {52843, Number(record_.audioOutputs)},
      {52844, Number(record_.alarmInputs)},
      {52845, Number(record_.alarmOutputs)},
      {52846, Number(record_.sdCards)},
      {52847, Number(record_.hardDisks)},
  };
  list_.DeleteAllRows();
  for (const auto& [label, value] : rows) {
    const int row = list_.AddRow(LangText(label));
    list_.SetCell(row, 1, value);
  }
}

}  // namespace panel
