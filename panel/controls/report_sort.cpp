#include "panel/controls/report_ctrl.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <string>

// Sorting the rows by the cells of one column.

namespace panel {
namespace {

// Rows get these backgrounds, alternately, once they have been sorted.
constexpr COLORREF kSortedOddRow = 0xD2D2D2;
constexpr COLORREF kSortedEvenRow = 0xB4B4B4;

bool IsHexDigit(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

bool IsWhollyHex(std::wstring_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsHexDigit);
}

// Compares by value without converting, so that no length of digits can overflow.
int CompareHex(std::wstring_view left, std::wstring_view right) {
  auto significant = [](std::wstring_view text) {
    const auto first = text.find_first_not_of(L'0');
    return first == std::wstring_view::npos ? std::wstring_view{} : text.substr(first);
  };
  left = significant(left);
  right = significant(right);
  if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
  for (std::size_t i = 0; i < left.size(); ++i) {
    const auto a = towlower(left[i]), b = towlower(right[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}

std::optional<double> DecimalOf(std::wstring_view text) {
  if (!text.empty() && text.back() == L'%') text.remove_suffix(1);
  std::size_t i = 0, digits = 0;
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) ++i;
  for (; i < text.size() && iswdigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == L'.') {
    for (++i; i < text.size() && iswdigit(text[i]); ++i) ++digits;
  }
  if (digits == 0 || i != text.size()) return std::nullopt;
  return std::wcstod(std::wstring(text).c_str(), nullptr);
}

// "yyyy-mm-dd" or "yyyy/mm/dd", optionally followed by " hh:mm" or " hh:mm:ss".
std::optional<long long> DateOf(std::wstring_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  const std::wstring copy(text);
  wchar_t sep1 = 0, sep2 = 0;
  if (swscanf(copy.c_str(), L"%4d%lc%2d%lc%2d%n", &y, &sep1, &mo, &sep2, &d, &used) != 5) {
    return std::nullopt;
  }
  if (sep1 != sep2 || (sep1 != L'-' && sep1 != L'/')) return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31) return std::nullopt;
  std::wstring_view rest = std::wstring_view(copy).substr(static_cast<std::size_t>(used));
  if (!rest.empty()) {
    int more = 0;
    const std::wstring time(rest);
    const int fields = swscanf(time.c_str(), L" %2d:%2d%n:%2d%n", &h, &mi, &more, &s, &more);
    if (fields < 2 || static_cast<std::size_t>(more) != time.size()) return std::nullopt;
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
  }
  return ((((y * 13LL + mo) * 32 + d) * 24 + h) * 60 + mi) * 60 + s;
}

template <typename T>
int CompareValues(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int CompareReportCells(std::wstring_view left, std::wstring_view right) {
  if (IsWhollyHex(left) && IsWhollyHex(right)) return CompareHex(left, right);
  const auto leftNumber = DecimalOf(left), rightNumber = DecimalOf(right);
  if (leftNumber && rightNumber) return CompareValues(*leftNumber, *rightNumber);
  const auto leftDate = DateOf(left), rightDate = DateOf(right);
  if (leftDate && rightDate) return CompareValues(*leftDate, *rightDate);
  const std::wstring a(left), b(right);
  return CompareValues(lstrcmpW(a.c_str(), b.c_str()), 0);
}

// Everything a row holds, so that sorting can move it.
struct CReportCtrl::RowCopy {
  std::vector<std::wstring> texts;
  std::vector<int> images;
  UINT state = 0;
  LPARAM data = 0;
};

// Sorting.

void CReportCtrl::ClearSortMark() {
  sortCol_ = -1;
  sortAscending_ = true;
}

void CReportCtrl::OnColumnClick(int column) {
  if (!allowSort_) return;
  SortByColumn(column, !(column == sortCol_ && sortAscending_));
}

int CReportCtrl::FindSeparatorRow(int from, int column) const {
  int row = from;
  if (separator_.empty()) return GetItemCount(REPORT_ROW_ALL);
  for (; IsValidRow(row); ++row) {
    if (GetItemText(row, column) == separator_) break;
  }
  return row;
}

CReportCtrl::RowCopy CReportCtrl::CopyRow(int row) const {
  RowCopy copy;
  for (int column = 0; column < GetColumnCount(); ++column) {
    copy.texts.push_back(GetItemText(row, column));
    copy.images.push_back(GetItemImage(row, column));
  }
  copy.state = StateBits(row);
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  SendMessageW(hwnd(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  copy.data = item.lParam;
  return copy;
}

void CReportCtrl::PutRow(int row, const RowCopy& copy) {
  for (std::size_t column = 0; column < copy.texts.size(); ++column) {
    std::wstring text = copy.texts[column];
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = row;
    item.iSubItem = static_cast<int>(column);
    item.pszText = text.data();
    item.iImage = copy.images[column];
    if (column == 0) {
      item.mask |= LVIF_PARAM | LVIF_STATE;
      item.lParam = copy.data;
      item.state = copy.state;
      item.stateMask = kRowStateBits;
    }
    SendMessageW(hwnd(), LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
}

void CReportCtrl::SortRowRange(int first, int last, int column, bool ascending) {
  if (last <= first) return;
  std::vector<RowCopy> rows;
  for (int row = first; row <= last; ++row) rows.push_back(CopyRow(row));
  const auto at = static_cast<std::size_t>(column);
  // A stable sort keeps rows of equal cells in the order they had.
  std::stable_sort(rows.begin(), rows.end(), [&](const RowCopy& a, const RowCopy& b) {
    const int order = CompareReportCells(a.texts[at], b.texts[at]);
    return ascending ? order < 0 : order > 0;
  });
  for (int row = first; row <= last; ++row)
    PutRow(row, rows[static_cast<std::size_t>(row - first)]);
}

bool CReportCtrl::SortByColumn(int column, bool ascending) {
  const auto style = GetWindowLongW(hwnd(), GWL_STYLE);
  if (!HasColumnHeader() || (style & LVS_NOSORTHEADER) || column < 0 ||
      column >= GetColumnCount()) {
    return false;
  }
  EndCellEdit(true);
  SendMessageW(hwnd(), WM_SETREDRAW, FALSE, 0);
  const int rows = GetItemCount(REPORT_ROW_ALL);
  for (int first = 0; first < rows;) {
    const int separator = FindSeparatorRow(first, column);
    SortRowRange(first, separator - 1, column, ascending);
    first = separator + 1;
  }
  for (int row = 0; row < rows; ++row) {
    SetCellBkColor(row, -1, row % 2 ? kSortedOddRow : kSortedEvenRow);
  }
  SendMessageW(hwnd(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd(), nullptr, TRUE);
  sortCol_ = column;
  sortAscending_ = ascending;
  SendMessageW(GetParent(hwnd()), WM_REPORT_SORTED, static_cast<WPARAM>(column), ascending);
  return true;
}

}  // namespace panel
