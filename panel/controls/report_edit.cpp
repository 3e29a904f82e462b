#include "panel/controls/report_ctrl.h"

#include <string>

// Editing a cell in place.

namespace panel {

bool CReportCtrl::IsEditing() const {
  return allowEdit_ && editor_.hwnd() && IsValidRow(editRow_) && editCol_ >= 0 &&
         editCol_ < GetColumnCount();
}

int CReportCtrl::GetEditAlignment(int column) const {
  LVCOLUMNW item{};
  item.mask = LVCF_FMT;
  SendMessageW(hwnd(), LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&item));
  switch (item.fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_CENTER: return ES_CENTER;
    case LVCFMT_RIGHT: return ES_RIGHT;
    default: return ES_LEFT;
  }
}

// An edit's alignment is fixed when it is made, so another alignment needs another window.
bool CReportCtrl::MakeEditor(int align) {
  if (editor_.hwnd() && align == editAlign_) return true;
  if (const HWND old = editor_.hwnd()) {
    editor_.Detach();
    DestroyWindow(old);
  }
  const HWND editor = CreateWindowExW(
      0, L"EDIT", L"", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | static_cast<DWORD>(align), 0, 0, 0,
      0, hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!editor) return false;
  editAlign_ = align;
  SendMessageW(editor, WM_SETFONT, SendMessageW(hwnd(), WM_GETFONT, 0, 0), FALSE);
  return editor_.Attach(editor);
}

bool CReportCtrl::BeginCellEdit(int row, int column) {
  if (!allowEdit_ || !IsValidRow(row) || column < 0 || column >= GetColumnCount()) return false;
  EndCellEdit(true);
  SendMessageW(hwnd(), LVM_ENSUREVISIBLE, row, FALSE);
  RECT cell{};
  cell.top = column;
  cell.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
  if (!SendMessageW(hwnd(), LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell))) {
    return false;
  }
  if (!MakeEditor(GetEditAlignment(column))) return false;
  const HWND editor = editor_.hwnd();
  editRow_ = row;
  editCol_ = column;
  SetWindowTextW(editor, GetItemText(row, column).c_str());
  SetWindowPos(editor, HWND_TOP, cell.left, cell.top, cell.right - cell.left,
               cell.bottom - cell.top, SWP_SHOWWINDOW);
  SendMessageW(editor, EM_SETSEL, 0, -1);
  SetFocus(editor);
  return true;
}

void CReportCtrl::EndCellEdit(bool keepText) {
  if (!IsEditing()) return;
  const int row = editRow_, column = editCol_;
  editRow_ = editCol_ = -1;
  const HWND editor = editor_.hwnd();
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(editor)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(editor, text.data(), static_cast<int>(text.size()))));
  ShowWindow(editor, SW_HIDE);
  if (GetFocus() == editor) SetFocus(hwnd());
  if (!keepText || text == GetItemText(row, column)) return;
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text.data();
  SendMessageW(hwnd(), LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  ClearSortMark();
  SendMessageW(GetParent(hwnd()), WM_REPORT_EDITED, static_cast<WPARAM>(row), column);
}

bool CReportCtrl::HandleEditKey(WPARAM key) {
  const int row = editRow_, column = editCol_;
  switch (key) {
    case VK_TAB: BeginCellEdit(row, (column + 1) % GetColumnCount()); return true;
    case VK_RETURN: EndCellEdit(true); return true;
    case VK_ESCAPE: EndCellEdit(false); return true;
    case VK_UP:
    case VK_DOWN: {
      const int next = row + (key == VK_UP ? -1 : 1);
      if (IsValidRow(next)) BeginCellEdit(next, column);
      return true;
    }
    default: return false;
  }
}

LRESULT CReportCtrl::CellEditor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Tab is the one key that the host hands to the panel's dialog handling: the editor keeps it
    // from there. The host's own loop brings every other key here directly.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | Default(message, wParam, lParam);
    case WM_KEYDOWN:
      if (list_.IsEditing() && list_.HandleEditKey(wParam)) return 0;
      break;
    case WM_CHAR:
      // The keys that end or move the edit would only beep.
      if (wParam == L'\t' || wParam == L'\r' || wParam == 0x1B) return 0;
      break;
    case WM_KILLFOCUS: list_.EndCellEdit(true); break;
  }
  return Default(message, wParam, lParam);
}

}  // namespace panel
