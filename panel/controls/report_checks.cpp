#include "panel/controls/report_ctrl.h"

#include <windowsx.h>

#include <algorithm>

// Row states, check boxes and the header's check box.

namespace panel {
namespace {

// Images of the header check box.
constexpr int kHeaderUnchecked = 1;
constexpr int kHeaderChecked = 2;
constexpr int kHeaderEmpty = 3;

// A list view's check state: -1 without a check box, 0 unchecked, 1 checked.
int CheckOf(UINT state) { return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12) - 1; }

UINT CheckBits(bool checked) { return INDEXTOSTATEIMAGEMASK(checked ? 2 : 1); }

}  // namespace

bool CReportCtrl::IsChecked(int row) const {
  const auto state =
      static_cast<UINT>(SendMessageW(hwnd(), LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
  return CheckOf(state) > 0;
}

std::uint32_t CReportCtrl::StateBits(int row) const {
  return static_cast<UINT>(SendMessageW(hwnd(), LVM_GETITEMSTATE, row, kRowStateBits));
}

std::uint32_t CReportCtrl::GetRowStates(int row) const {
  const auto bits = StateBits(row);
  std::uint32_t states = 0;
  states |= (bits & LVIS_SELECTED) ? REPORT_ROW_SELECTED : REPORT_ROW_UNSELECTED;
  states |= CheckOf(bits) > 0 ? REPORT_ROW_CHECKED : REPORT_ROW_UNCHECKED;
  states |= (bits & LVIS_FOCUSED) ? REPORT_ROW_FOCUSED : REPORT_ROW_UNFOCUSED;
  return states;
}

bool CReportCtrl::RowMatchesStates(int row, std::uint32_t states) const {
  if (states == 0 || !IsValidRow(row)) return false;
  if (states & REPORT_ROW_ALL) return true;
  return (GetRowStates(row) & states) == states;
}

void CReportCtrl::ApplyRowStates(int row, std::uint32_t states) {
  LVITEMW item{};
  auto set = [&](UINT mask, UINT value) {
    item.stateMask = mask;
    item.state = value;
    SendMessageW(hwnd(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  };
  if (states & REPORT_ROW_SELECTED) set(LVIS_SELECTED, LVIS_SELECTED);
  if (states & REPORT_ROW_UNSELECTED) set(LVIS_SELECTED, 0);
  if (states & REPORT_ROW_CHECKED) set(LVIS_STATEIMAGEMASK, CheckBits(true));
  if (states & REPORT_ROW_UNCHECKED) set(LVIS_STATEIMAGEMASK, CheckBits(false));
  if (states & REPORT_ROW_FOCUSED) set(LVIS_FOCUSED, LVIS_FOCUSED);
  if (states & REPORT_ROW_UNFOCUSED) set(LVIS_FOCUSED, 0);
}

void CReportCtrl::SetRowStates(int row, std::uint32_t states) {
  if (IsValidRow(row)) ApplyRowStates(row, states);
}

void CReportCtrl::SetAllRowStates(std::uint32_t match, std::uint32_t states) {
  const auto rows = static_cast<int>(SendMessageW(hwnd(), LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    if (RowMatchesStates(row, match)) ApplyRowStates(row, states);
  }
}

int CReportCtrl::FindNextRow(int after, std::uint32_t states) const {
  for (int row = std::max(after + 1, 0); IsValidRow(row); ++row) {
    if (RowMatchesStates(row, states)) return row;
  }
  return -1;
}

void CReportCtrl::EnforceSingleCheck(int checkedRow) {
  for (int row = FindNextRow(-1, REPORT_ROW_CHECKED); row >= 0;
       row = FindNextRow(row, REPORT_ROW_CHECKED)) {
    if (row != checkedRow) ApplyRowStates(row, REPORT_ROW_UNCHECKED);
  }
}

bool CReportCtrl::HandleCheckChange(int row, bool wasChecked, UINT mouseMessage) {
  if (!IsValidRow(row) || IsChecked(row) == wasChecked) return false;
  if (checkStyle_ == REPORT_CHECK_NONE) return true;
  if (checkStyle_ == REPORT_CHECK_DISABLED) {
    ApplyRowStates(row, wasChecked ? REPORT_ROW_CHECKED : REPORT_ROW_UNCHECKED);
    return true;
  }
  if (checkStyle_ == REPORT_CHECK_SINGLE && !wasChecked) EnforceSingleCheck(row);
  SetAllRowStates(REPORT_ROW_SELECTED, REPORT_ROW_UNSELECTED);
  ApplyRowStates(row, REPORT_ROW_SELECTED | REPORT_ROW_FOCUSED);
  SendMessageW(GetParent(hwnd()), WM_REPORT_CHECKCHANGED, static_cast<WPARAM>(row), mouseMessage);
  return true;
}

void CReportCtrl::HandleMouseClick(UINT message, WPARAM flags, LPARAM point, bool leftButton) {
  LVHITTESTINFO hit{};
  hit.pt = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  SendMessageW(hwnd(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  const int row = hit.iItem;
  const bool wasChecked = IsValidRow(row) && IsChecked(row);
  const bool wasEditing = IsEditing();
  EndCellEdit(true);
  const bool wasCurrent =
      leftButton && IsValidRow(row) &&
      (StateBits(row) & (LVIS_SELECTED | LVIS_FOCUSED)) == (LVIS_SELECTED | LVIS_FOCUSED);
  Default(message, flags, point);
  if (!hwnd()) return;  // the click closed the window
  const bool checkChanged = HandleCheckChange(row, wasChecked, message);
  if (leftButton && allowEdit_ && !checkChanged && !wasEditing && wasCurrent) {
    BeginCellEdit(row, hit.iSubItem);
  }
}

void CReportCtrl::EnableHeaderCheck(bool enable) {
  headerCheck_ = enable;
  header_.Attach(enable ? reinterpret_cast<HWND>(SendMessageW(hwnd(), LVM_GETHEADER, 0, 0))
                        : nullptr);
  if (enable) UpdateHeaderCheck();
}

void CReportCtrl::OnItemChanged(const NMLISTVIEW& change) {
  if (headerCheck_ && (change.uChanged & LVIF_STATE) &&
      ((change.uOldState ^ change.uNewState) & LVIS_STATEIMAGEMASK)) {
    UpdateHeaderCheck();
  }
}

void CReportCtrl::UpdateHeaderCheck() {
  const int rows = GetItemCount(REPORT_ROW_ALL);
  if (rows == 0) {
    header_.SetCheckImage(kHeaderEmpty);
  } else {
    header_.SetCheckImage(GetItemCount(REPORT_ROW_CHECKED) == rows ? kHeaderChecked
                                                                   : kHeaderUnchecked);
  }
}

void CCheckHeadCtrl::SetCheckImage(int image) {
  if (!header_) return;
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  SendMessageW(header_, HDM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  item.mask = HDI_FORMAT | HDI_IMAGE;
  item.fmt |= HDF_IMAGE;
  item.iImage = image;
  SendMessageW(header_, HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void CCheckHeadCtrl::OnItemClicked(CReportCtrl& list, const NMHEADERW& click) {
  if (click.iItem != 0) return;
  if (list.GetItemCount(REPORT_ROW_ALL) == 0) {
    SetCheckImage(kHeaderEmpty);
    return;
  }
  HDITEMW item{};
  item.mask = HDI_IMAGE;
  SendMessageW(header_, HDM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  const bool check = item.iImage != kHeaderChecked;
  SetCheckImage(check ? kHeaderChecked : kHeaderUnchecked);
  list.SetAllRowStates(REPORT_ROW_ALL, check ? REPORT_ROW_CHECKED : REPORT_ROW_UNCHECKED);
}

}  // namespace panel
