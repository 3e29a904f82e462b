#include "panel/controls/report_ctrl.h"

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
    // A deleted row's successor moves up into its place.
    for (int row = 0; IsValidRow(row);) {
      if (RowMatchesStates(row, states) && RemoveRow(row)) {
        ++deleted;
      } else {
        ++row;
      }
    }
    if (headerCheck_) UpdateHeaderCheck();
  }
  SendMessageW(hwnd(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd(), nullptr, TRUE);
  return deleted;
}

bool CReportCtrl::DeleteItem(int row, bool selectNext) {
  EndCellEdit(false);
  if (!IsValidRow(row) || !RemoveRow(row)) return false;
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

bool CReportCtrl::RemoveRow(int row) {
  FreeRowData(row);
  return SendMessageW(hwnd(), LVM_DELETEITEM, row, 0) != 0;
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

}  // namespace panel
