#include "panel/controls/report_ctrl.h"

#include <windowsx.h>

#include <algorithm>
#include <memory>

namespace panel {

namespace {

// Report view with both scroll bars, as a visible child; never icon views, label editing or
// the no-scroll style.
constexpr DWORD kClearedStyle = LVS_TYPEMASK | LVS_EDITLABELS | LVS_NOSCROLL;
constexpr DWORD kForcedStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LVS_REPORT;
// Full-row selection and images in sub-items are always on.
constexpr DWORD kForcedExStyle = LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES;

// Images of the header check box.
constexpr int kHeaderUnchecked = 1;
constexpr int kHeaderChecked = 2;
constexpr int kHeaderEmpty = 3;

// A list view's check state: -1 without a check box, 0 unchecked, 1 checked.
int CheckOf(UINT state) { return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12) - 1; }

UINT CheckBits(bool checked) { return INDEXTOSTATEIMAGEMASK(checked ? 2 : 1); }

}  // namespace

// The colours of one row, one entry per column, and the item data that the row had before.
struct CReportCtrl::ReportRowData {
  LPARAM itemData = 0;
  std::vector<COLORREF> textColors;
  std::vector<COLORREF> backColors;
};

CReportCtrl::~CReportCtrl() {
  // The window may outlive this object for a moment: it keeps its rows, without our data.
  for (int row = 0; IsValidRow(row); ++row) FreeRowData(row);
}

bool CReportCtrl::Attach(HWND list) {
  if (!ui::CustomControl::Attach(list)) return false;
  ForceReportStyle();
  SetExtendedStyle(0);
  return true;
}

bool CReportCtrl::Create(HWND parent, int id, const RECT* rect, DWORD style) {
  if (!parent) return false;
  RECT area{};
  if (rect) {
    area = *rect;
  } else {
    GetClientRect(parent, &area);
  }
  const HWND list = CreateWindowExW(
      0, WC_LISTVIEWW, L"", (style & ~kClearedStyle) | kForcedStyle, area.left, area.top,
      area.right - area.left, area.bottom - area.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (!list || !ui::CustomControl::Attach(list)) return false;
  SetExtendedStyle(0);
  return true;
}

void CReportCtrl::ForceReportStyle() {
  const auto style = static_cast<DWORD>(GetWindowLongW(hwnd(), GWL_STYLE));
  SetWindowLongW(hwnd(), GWL_STYLE, static_cast<LONG>((style & ~kClearedStyle) | kForcedStyle));
}

std::optional<LRESULT> CReportCtrl::OnReflected(UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_NOTIFY) return std::nullopt;
  const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
  switch (header.code) {
    case NM_CUSTOMDRAW: return OnCustomDraw(*reinterpret_cast<const NMLVCUSTOMDRAW*>(lParam));
    case LVN_COLUMNCLICK:
      OnColumnClick(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
      return 0;
    case LVN_ITEMCHANGED:
      OnItemChanged(*reinterpret_cast<const NMLISTVIEW*>(lParam));
      return std::nullopt;
    default: return std::nullopt;
  }
}

LRESULT CReportCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: HandleMouseClick(message, wParam, lParam, true); return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: HandleMouseClick(message, wParam, lParam, false); return 0;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      if (headerCheck_ && header.hwndFrom == header_.hwnd() &&
          (header.code == HDN_ITEMCLICKW || header.code == HDN_ITEMCLICKA)) {
        header_.OnItemClicked(*this, *reinterpret_cast<const NMHEADERW*>(lParam));
      }
      break;
    }
    case WM_DESTROY: OnDestroy(); break;
  }
  return Default(message, wParam, lParam);
}

void CReportCtrl::OnDestroy() {
  DeleteAllItems(REPORT_ROW_ALL);
  if (const HWND editor = editor_.hwnd()) {
    editor_.Detach();
    DestroyWindow(editor);
  }
  headerCheck_ = false;
  header_.Attach(nullptr);
}

// Styles, images and columns.

void CReportCtrl::SetImageList(HIMAGELIST images) {
  SendMessageW(hwnd(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
}

HIMAGELIST CReportCtrl::GetImageList() const {
  return reinterpret_cast<HIMAGELIST>(SendMessageW(hwnd(), LVM_GETIMAGELIST, LVSIL_SMALL, 0));
}

DWORD CReportCtrl::SetExtendedStyle(DWORD style) {
  return static_cast<DWORD>(
      SendMessageW(hwnd(), LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style | kForcedExStyle));
}

int CReportCtrl::GetColumnCount() const {
  const auto header = reinterpret_cast<HWND>(SendMessageW(hwnd(), LVM_GETHEADER, 0, 0));
  return header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

bool CReportCtrl::HasColumnHeader() const {
  return (GetWindowLongW(hwnd(), GWL_STYLE) & LVS_NOCOLUMNHEADER) == 0;
}

int CReportCtrl::InsertColumn(int column, std::wstring_view heading, int format, int width,
                              int subItem) {
  EndCellEdit(true);
  std::wstring text(heading);
  LVCOLUMNW item{};
  item.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
  item.fmt = format;
  item.cx = width;
  item.pszText = text.data();
  if (subItem != -1) {
    item.mask |= LVCF_SUBITEM;
    item.iSubItem = subItem;
  }
  const auto index = static_cast<int>(
      SendMessageW(hwnd(), LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&item)));
  if (index >= 0) UpdateColumnColors(index, true);
  return index;
}

bool CReportCtrl::DeleteColumn(int column) {
  EndCellEdit(true);
  if (!SendMessageW(hwnd(), LVM_DELETECOLUMN, column, 0)) return false;
  UpdateColumnColors(column, false);
  return true;
}

// Rows.

bool CReportCtrl::IsValidRow(int row) const {
  return row >= 0 && row < static_cast<int>(SendMessageW(hwnd(), LVM_GETITEMCOUNT, 0, 0));
}

int CReportCtrl::InsertItem(int index, std::wstring_view text) {
  EndCellEdit(true);
  ClearSortMark();
  std::wstring copy(text);
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = copy.data();
  const auto row =
      static_cast<int>(SendMessageW(hwnd(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  if (row >= 0) AllocRowData(row);
  return row;
}

void CReportCtrl::SetItemText(int row, int column, std::wstring_view text) {
  EndCellEdit(true);
  ClearSortMark();
  std::wstring copy(text);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = copy.data();
  SendMessageW(hwnd(), LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

std::wstring CReportCtrl::GetItemText(int row, int column) const {
  std::wstring text(260, L'\0');
  for (;;) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    const auto length = static_cast<std::size_t>(
        SendMessageW(hwnd(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item)));
    if (length + 1 < text.size()) {
      text.resize(length);
      return text;
    }
    text.resize(text.size() * 2);
  }
}

void CReportCtrl::SetItemImage(int row, int column, int image) {
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  item.iSubItem = column;
  item.iImage = image;
  SendMessageW(hwnd(), LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

int CReportCtrl::GetItemImage(int row, int column) const {
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  item.iSubItem = column;
  if (!SendMessageW(hwnd(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return -1;
  return item.iImage;
}

int CReportCtrl::DeleteAllItems(std::uint32_t states) {
  EndCellEdit(false);
  SendMessageW(hwnd(), WM_SETREDRAW, FALSE, 0);
  int deleted = 0;
  if (states & REPORT_ROW_ALL) {
    deleted = static_cast<int>(SendMessageW(hwnd(), LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < deleted; ++row) FreeRowData(row);
    SendMessageW(hwnd(), LVM_DELETEALLITEMS, 0, 0);
  } else {
    for (int row = 0; IsValidRow(row);) {
      if (!RowMatchesStates(row, states)) {
        ++row;
        continue;
      }
      FreeRowData(row);
      SendMessageW(hwnd(), LVM_DELETEITEM, row, 0);
      ++deleted;
    }
    if (headerCheck_) UpdateHeaderCheck();
  }
  SendMessageW(hwnd(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd(), nullptr, TRUE);
  return deleted;
}

bool CReportCtrl::DeleteItem(int row, bool selectNext) {
  EndCellEdit(false);
  if (!IsValidRow(row)) return false;
  FreeRowData(row);
  if (!SendMessageW(hwnd(), LVM_DELETEITEM, row, 0)) return false;
  if (selectNext) {
    const int next = IsValidRow(row) ? row : row - 1;
    if (IsValidRow(next)) SetRowStates(next, REPORT_ROW_SELECTED | REPORT_ROW_FOCUSED);
  }
  if (headerCheck_) UpdateHeaderCheck();
  return true;
}

int CReportCtrl::GetItemCount(std::uint32_t states) const {
  const auto rows = static_cast<int>(SendMessageW(hwnd(), LVM_GETITEMCOUNT, 0, 0));
  if (states & REPORT_ROW_ALL) return rows;
  int matching = 0;
  for (int row = 0; row < rows; ++row) matching += RowMatchesStates(row, states) ? 1 : 0;
  return matching;
}

// Row data and colours.

CReportCtrl::ReportRowData* CReportCtrl::RowData(int row) const {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageW(hwnd(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
  return reinterpret_cast<ReportRowData*>(item.lParam);
}

void CReportCtrl::AllocRowData(int row) {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  SendMessageW(hwnd(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  auto data = std::make_unique<ReportRowData>();
  data->itemData = item.lParam;
  const auto columns = static_cast<std::size_t>(GetColumnCount());
  data->textColors.assign(columns, GetSysColor(COLOR_WINDOWTEXT));
  data->backColors.assign(columns, GetSysColor(COLOR_WINDOW));
  item.lParam = reinterpret_cast<LPARAM>(data.get());
  if (SendMessageW(hwnd(), LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item))) data.release();
}

void CReportCtrl::FreeRowData(int row) {
  const std::unique_ptr<ReportRowData> data(RowData(row));
  if (!data) return;
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  item.lParam = 0;
  SendMessageW(hwnd(), LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void CReportCtrl::UpdateColumnColors(int column, bool insert) {
  const auto rows = static_cast<int>(SendMessageW(hwnd(), LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    ReportRowData* data = RowData(row);
    if (!data) continue;
    for (auto* colors : {&data->textColors, &data->backColors}) {
      const auto at = std::min(static_cast<std::size_t>(column), colors->size());
      if (insert) {
        const bool text = colors == &data->textColors;
        colors->insert(colors->begin() + static_cast<std::ptrdiff_t>(at),
                       GetSysColor(text ? COLOR_WINDOWTEXT : COLOR_WINDOW));
      } else if (at < colors->size()) {
        colors->erase(colors->begin() + static_cast<std::ptrdiff_t>(at));
      }
    }
  }
}

std::vector<COLORREF> CReportCtrl::GetTextColors(int row) const {
  const ReportRowData* data = RowData(row);
  return data ? data->textColors : std::vector<COLORREF>{};
}

std::vector<COLORREF> CReportCtrl::GetBkColors(int row) const {
  const ReportRowData* data = RowData(row);
  return data ? data->backColors : std::vector<COLORREF>{};
}

void CReportCtrl::SetCellBkColor(int row, int column, COLORREF color) {
  SetCellColor(row, column, color, true);
}

void CReportCtrl::SetCellTextColor(int row, int column, COLORREF color) {
  SetCellColor(row, column, color, false);
}

void CReportCtrl::SetCellColor(int row, int column, COLORREF color, bool background) {
  if (color == static_cast<COLORREF>(-1)) {
    color = GetSysColor(background ? COLOR_WINDOW : COLOR_WINDOWTEXT);
  }
  const auto rows = static_cast<int>(SendMessageW(hwnd(), LVM_GETITEMCOUNT, 0, 0));
  for (int r = row < 0 ? 0 : row; r < (row < 0 ? rows : row + 1); ++r) {
    ReportRowData* data = RowData(r);
    if (!data) continue;
    auto& colors = background ? data->backColors : data->textColors;
    for (std::size_t c = 0; c < colors.size(); ++c) {
      if (column < 0 || static_cast<int>(c) == column) colors[c] = color;
    }
  }
  InvalidateRect(hwnd(), nullptr, FALSE);
}

LRESULT CReportCtrl::OnCustomDraw(const NMLVCUSTOMDRAW& draw) const {
  auto& colors = const_cast<NMLVCUSTOMDRAW&>(draw);
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const ReportRowData* data = RowData(static_cast<int>(draw.nmcd.dwItemSpec));
      const auto column = static_cast<std::size_t>(draw.iSubItem);
      if (data && column < data->textColors.size()) {
        colors.clrText = data->textColors[column];
        colors.clrTextBk = data->backColors[column];
      }
      return CDRF_DODEFAULT;
    }
    default: return CDRF_DODEFAULT;
  }
}

// Row states and check boxes.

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
