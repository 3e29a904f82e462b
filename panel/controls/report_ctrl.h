#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "panel/ui/dialog.h"

namespace panel {

// Row states, as sets of flags. A row matches a set that holds REPORT_ROW_ALL, or when it is in
// every state of the set; an empty set matches no row.
enum ReportRowState : std::uint32_t {
  REPORT_ROW_ALL = 1,
  REPORT_ROW_SELECTED = 2,
  REPORT_ROW_UNSELECTED = 4,
  REPORT_ROW_CHECKED = 8,
  REPORT_ROW_UNCHECKED = 16,
  REPORT_ROW_FOCUSED = 32,
  REPORT_ROW_UNFOCUSED = 64,
};

enum ReportCheckStyle : int {
  REPORT_CHECK_NONE = 0,
  REPORT_CHECK_NORMAL = 1,
  REPORT_CHECK_SINGLE = 2,
  REPORT_CHECK_DISABLED = 3,
};

// Sent to the list's parent. Nothing in the panel listens to them yet.
inline constexpr UINT WM_REPORT_CHECKCHANGED = WM_APP + 10000;  // row, the mouse message
inline constexpr UINT WM_REPORT_SORTED = WM_APP + 10001;        // column, TRUE when ascending
inline constexpr UINT WM_REPORT_EDITED = WM_APP + 10002;        // row, column

class CReportCtrl;

// The header of a list with a check box in its first column heading. The list holds one, but only
// attaches it when the header check box is switched on.
class CCheckHeadCtrl {
 public:
  void Attach(HWND header) { header_ = header; }
  HWND hwnd() const { return header_; }
  // A click on the heading of column 0 toggles every row's check.
  void OnItemClicked(CReportCtrl& list, const NMHEADERW& click);
  void SetCheckImage(int image);

 private:
  HWND header_ = nullptr;
};

// A list view in report style whose every cell has its own text and background colour. It owns
// the colour data of its rows, stored as each row's item data, and keeps it in step with the rows
// and columns. Sorting by column, in-place editing, check boxes and a header check box are built
// in, each off until its switch is set. GUI thread only.
//
// The parent dialog hands back the notifications that it does not handle itself.
class CReportCtrl : public ui::CustomControl {
 public:
  CReportCtrl() = default;
  ~CReportCtrl() override;

  // Takes over a list made from a dialog template; it shows in report view from then on.
  bool Attach(HWND list);
  // Makes a new list; without a rectangle it covers the parent's client area. False without a
  // parent or when the window cannot be made.
  virtual bool Create(HWND parent, int id, const RECT* rect, DWORD style);

  // What the pages use.
  void SetImageList(HIMAGELIST images);
  DWORD SetExtendedStyle(DWORD style);
  int InsertColumn(int column, std::wstring_view heading, int format, int width, int subItem);
  bool DeleteColumn(int column);
  int InsertItem(int index, std::wstring_view text);
  void SetItemText(int row, int column, std::wstring_view text);
  void SetItemImage(int row, int column, int image);
  int DeleteAllItems(std::uint32_t states);
  int GetItemCount(std::uint32_t states) const;

  std::wstring GetItemText(int row, int column) const;
  int GetItemImage(int row, int column) const;
  bool DeleteItem(int row, bool selectNext);
  int GetColumnCount() const;
  bool IsValidRow(int row) const;
  bool HasColumnHeader() const;
  // One entry per column; empty for a row without colour data.
  std::vector<COLORREF> GetTextColors(int row) const;
  std::vector<COLORREF> GetBkColors(int row) const;
  // Row -1 means every row, column -1 every column, colour -1 the window colour.
  void SetCellBkColor(int row, int column, COLORREF color);
  void SetCellTextColor(int row, int column, COLORREF color);

  // Switches of the features that are off by default.
  void SetEditable(bool allow) { allowEdit_ = allow; }
  void SetSortable(bool allow) { allowSort_ = allow; }
  void SetCheckStyle(int style) { checkStyle_ = style; }
  void SetSeparator(std::wstring_view separator) { separator_ = separator; }
  void EnableHeaderCheck(bool enable);

  // Sorting.
  bool SortByColumn(int column, bool ascending);

  // Editing.
  bool BeginCellEdit(int row, int column);
  void EndCellEdit(bool keepText);
  bool IsEditing() const;
  HWND EditorWindow() const { return editor_.hwnd(); }

  // Row states and check boxes.
  std::uint32_t GetRowStates(int row) const;
  bool RowMatchesStates(int row, std::uint32_t states) const;
  void SetRowStates(int row, std::uint32_t states);
  void SetAllRowStates(std::uint32_t match, std::uint32_t states);
  int FindNextRow(int after, std::uint32_t states) const;
  bool IsChecked(int row) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::optional<LRESULT> OnReflected(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static constexpr UINT kRowStateBits = LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK;

  struct ReportRowData;
  struct RowCopy;

  // The in-place editor of a cell: it keeps the keys that end or move the edit.
  class CellEditor final : public ui::CustomControl {
   public:
    explicit CellEditor(CReportCtrl& list) : list_(list) {}

   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
    CReportCtrl& list_;
  };

  void ForceReportStyle();
  bool MakeEditor(int align);
  void OnDestroy();
  void HandleMouseClick(UINT message, WPARAM flags, LPARAM point, bool leftButton);
  bool HandleCheckChange(int row, bool wasChecked, UINT mouseMessage);
  void EnforceSingleCheck(int checkedRow);
  void ApplyRowStates(int row, std::uint32_t states);
  LRESULT OnCustomDraw(const NMLVCUSTOMDRAW& draw) const;
  void OnColumnClick(int column);
  void OnItemChanged(const NMLISTVIEW& change);
  void UpdateHeaderCheck();
  bool HandleEditKey(WPARAM key);
  int GetEditAlignment(int column) const;

  ReportRowData* RowData(int row) const;
  void AllocRowData(int row);
  void FreeRowData(int row);
  // Frees the row's data and takes the row out; false when the list keeps it.
  bool RemoveRow(int row);
  void UpdateColumnColors(int column, bool insert);
  void SetCellColor(int row, int column, COLORREF color, bool background);
  void ClearSortMark();
  int FindSeparatorRow(int from, int column) const;
  void SortRowRange(int first, int last, int column, bool ascending);
  RowCopy CopyRow(int row) const;
  void PutRow(int row, const RowCopy& copy);
  std::uint32_t StateBits(int row) const;

  CellEditor editor_{*this};  // its window is made on the first edit, hidden between edits
  std::wstring separator_;
  bool allowEdit_ = false;
  int editRow_ = -1;
  int editCol_ = -1;
  int checkStyle_ = REPORT_CHECK_NORMAL;
  int editAlign_ = 0;
  int sortCol_ = -1;
  bool sortAscending_ = false;
  bool allowSort_ = false;
  bool headerCheck_ = false;
  CCheckHeadCtrl header_;
};

// How two cells compare when the rows are sorted: as hexadecimal numbers when both are wholly
// hexadecimal, else as decimal numbers (a trailing "%" allowed), else as dates, else as texts.
int CompareReportCells(std::wstring_view left, std::wstring_view right);

}  // namespace panel
