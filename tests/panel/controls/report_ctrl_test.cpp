#include "panel/controls/report_ctrl.h"

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using panel::CReportCtrl;

constexpr int kListId = 100;

// What the list told its parent.
struct ParentMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// The list with the hand-back of notifications that a dialog of the panel does.
struct ReflectedList : CReportCtrl {
  using CReportCtrl::OnReflected;
};

// A top-level window holding one list, standing in for a page.
class ListWindow {
 public:
  explicit ListWindow(DWORD style = LVS_REPORT) {
    static const ATOM kClass = [] {
      WNDCLASSW windowClass{};
      windowClass.lpfnWndProc = Procedure;
      windowClass.hInstance = GetModuleHandleW(nullptr);
      windowClass.lpszClassName = L"ReportCtrlTest";
      return RegisterClassW(&windowClass);
    }();
    (void)kClass;
    parent_ = CreateWindowExW(0, L"ReportCtrlTest", L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                              nullptr, nullptr, GetModuleHandleW(nullptr), this);
    SetWindowLongPtrW(parent_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    const HWND list = CreateWindowExW(
        0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 380, 260, parent_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), GetModuleHandleW(nullptr), nullptr);
    list_.Attach(list);
  }
  ~ListWindow() { DestroyWindow(parent_); }

  ReflectedList& list() { return list_; }
  HWND hwnd() const { return list_.hwnd(); }
  const std::vector<ParentMessage>& Told() const { return told_; }

  // Columns "a", "b" and a row for each entry, its cells split at '|'.
  void Fill(const std::vector<std::wstring>& rows) {
    list_.InsertColumn(0, L"a", LVCFMT_LEFT, 100, -1);
    list_.InsertColumn(1, L"b", LVCFMT_LEFT, 100, -1);
    for (const std::wstring& row : rows) {
      const auto bar = row.find(L'|');
      const int index =
          list_.InsertItem(list_.GetItemCount(panel::REPORT_ROW_ALL), row.substr(0, bar));
      list_.SetItemText(index, 1, bar == std::wstring::npos ? L"" : row.substr(bar + 1));
    }
  }
  std::vector<std::wstring> Column(int column) const {
    std::vector<std::wstring> cells;
    for (int row = 0; row < list_.GetItemCount(panel::REPORT_ROW_ALL); ++row) {
      cells.push_back(list_.GetItemText(row, column));
    }
    return cells;
  }

  // A click on a column heading, as the list view reports it.
  void ClickHeading(int column) {
    NMLISTVIEW click{};
    click.hdr = {hwnd(), kListId, LVN_COLUMNCLICK};
    click.iSubItem = column;
    list_.OnReflected(WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&click));
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ListWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_NOTIFY) {
      if (const auto result = self->list_.OnReflected(message, wParam, lParam)) return *result;
    }
    if (self && message >= panel::WM_REPORT_CHECKCHANGED && message <= panel::WM_REPORT_EDITED) {
      self->told_.push_back({message, wParam, lParam});
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  HWND parent_ = nullptr;
  ReflectedList list_;
  std::vector<ParentMessage> told_;
};

// The scroll bars themselves come and go with the rows, as the list view needs them.
TEST(ReportCtrl, ABoundListShowsAsAReport) {
  ListWindow window(LVS_SMALLICON | LVS_EDITLABELS);
  const auto style = static_cast<DWORD>(GetWindowLongW(window.hwnd(), GWL_STYLE));
  EXPECT_EQ(style & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
  EXPECT_EQ(style & LVS_EDITLABELS, 0u);
  window.list().SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  EXPECT_EQ(SendMessageW(window.hwnd(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), 0x23);
}

TEST(ReportCtrl, EveryRowHasOneColourOfEachKindPerColumn) {
  ListWindow window;
  window.Fill({L"1|x", L"2|y", L"3|z"});
  auto& list = window.list();
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT), back = GetSysColor(COLOR_WINDOW);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(list.GetTextColors(row), (std::vector<COLORREF>{text, text}));
    EXPECT_EQ(list.GetBkColors(row), (std::vector<COLORREF>{back, back}));
  }
  list.SetCellBkColor(1, 1, RGB(1, 2, 3));
  list.SetCellTextColor(-1, 0, RGB(4, 5, 6));

  ASSERT_TRUE(list.DeleteColumn(0));
  EXPECT_EQ(list.GetBkColors(1), (std::vector<COLORREF>{RGB(1, 2, 3)}));
  EXPECT_EQ(list.GetTextColors(2), (std::vector<COLORREF>{text}));
  ASSERT_EQ(list.InsertColumn(0, L"new", LVCFMT_LEFT, 50, -1), 0);
  EXPECT_EQ(list.GetBkColors(1), (std::vector<COLORREF>{back, RGB(1, 2, 3)}));
}

TEST(ReportCtrl, CountsAndDeletesRowsByTheirStates) {
  ListWindow window;
  window.Fill({L"0", L"1", L"2", L"3", L"4"});
  auto& list = window.list();
  list.SetRowStates(1, panel::REPORT_ROW_SELECTED | panel::REPORT_ROW_FOCUSED);
  list.SetRowStates(3, panel::REPORT_ROW_SELECTED);
  EXPECT_EQ(list.GetItemCount(panel::REPORT_ROW_SELECTED), 2);
  EXPECT_EQ(list.GetItemCount(panel::REPORT_ROW_SELECTED | panel::REPORT_ROW_FOCUSED), 1);
  EXPECT_EQ(list.GetItemCount(panel::REPORT_ROW_UNSELECTED), 3);
  EXPECT_EQ(list.GetItemCount(0), 0);

  EXPECT_EQ(list.DeleteAllItems(panel::REPORT_ROW_SELECTED), 2);
  EXPECT_EQ(window.Column(0), (std::vector<std::wstring>{L"0", L"2", L"4"}));
  EXPECT_EQ(list.GetBkColors(2).size(), 2u);  // the rows that moved up keep their own data
  EXPECT_EQ(list.DeleteAllItems(panel::REPORT_ROW_ALL), 3);
  EXPECT_EQ(list.GetItemCount(panel::REPORT_ROW_ALL), 0);
}

TEST(ReportCtrl, CellsCompareAsHexThenDecimalThenDatesThenText) {
  struct Case {
    const wchar_t* left;
    const wchar_t* right;
    int order;
  };
  const Case cases[] = {
      {L"1F", L"A", 1},                         // hexadecimal: 31 > 10
      {L"000FF", L"100", -1},                   // leading zeros count for nothing
      {L"123456789012345678901234", L"FF", 1},  // no overflow
      {L"-2", L"1.5", -1},                      // decimal, not hexadecimal
      {L"50%", L"7%", 1},                       // a trailing percent sign
      {L"2012-06-14", L"2012-6-9", 1},          // dates
      {L"2012/06/14 09:05", L"2012/06/14 09:05:01", -1},
      {L"2012-06-14", L"7%", -1},  // a date and a number compare as texts
      {L"bravo", L"alpha", 1},
      {L"same", L"same", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(panel::CompareReportCells(c.left, c.right), c.order) << c.left << " " << c.right;
    EXPECT_EQ(panel::CompareReportCells(c.right, c.left), -c.order) << c.right << " " << c.left;
  }
}

TEST(ReportCtrl, AHeadingClickSortsOnlyWhenSortingIsOn) {
  ListWindow window;
  window.Fill({L"10|c", L"9|a", L"100|b"});
  window.ClickHeading(0);
  EXPECT_EQ(window.Column(0), (std::vector<std::wstring>{L"10", L"9", L"100"}));
  EXPECT_TRUE(window.Told().empty());

  window.list().SetSortable(true);
  window.ClickHeading(0);
  EXPECT_EQ(window.Column(0), (std::vector<std::wstring>{L"9", L"10", L"100"}));
  EXPECT_EQ(window.Column(1), (std::vector<std::wstring>{L"a", L"c", L"b"}));  // rows move whole
  ASSERT_EQ(window.Told().size(), 1u);
  EXPECT_EQ(window.Told()[0].message, panel::WM_REPORT_SORTED);
  EXPECT_EQ(window.Told()[0].lParam, TRUE);
  EXPECT_EQ(window.list().GetBkColors(0)[1], 0xB4B4B4u);
  EXPECT_EQ(window.list().GetBkColors(1)[1], 0xD2D2D2u);

  window.ClickHeading(0);  // the same column again: descending
  EXPECT_EQ(window.Column(0), (std::vector<std::wstring>{L"100", L"10", L"9"}));
  // A change of a cell forgets the sort, so the next click sorts ascending again.
  window.list().SetItemText(0, 1, L"z");
  window.ClickHeading(0);
  EXPECT_EQ(window.Column(0), (std::vector<std::wstring>{L"9", L"10", L"100"}));
}

TEST(ReportCtrl, SeparatorRowsSortTheBlocksBetweenThemApart) {
  ListWindow window;
  window.Fill({L"c", L"a", L"--", L"z", L"b"});
  window.list().SetSeparator(L"--");
  ASSERT_TRUE(window.list().SortByColumn(0, true));
  EXPECT_EQ(window.Column(0), (std::vector<std::wstring>{L"a", L"c", L"--", L"b", L"z"}));
}

// A left click at a point of the list, as the user makes it. The list view follows the button
// until it is released, so the release waits in the queue.
void Click(HWND list, POINT point) {
  PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// Clicks on a row's check box, or on one of its cells.
void ClickCheckBox(HWND list, int row) {
  RECT icon{LVIR_ICON};
  SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&icon));
  Click(list, {icon.left - 8, (icon.top + icon.bottom) / 2});
}
void ClickCell(HWND list, int row, int column) {
  RECT cell{};
  cell.top = column;
  cell.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
  Click(list, {cell.left + 10, (cell.top + cell.bottom) / 2});
}

TEST(ReportCtrl, AClickOnTheCurrentRowEditsTheCell) {
  ListWindow window;
  window.Fill({L"one|1", L"two|2"});
  auto& list = window.list();
  list.SetEditable(true);
  ClickCell(window.hwnd(), 1, 1);  // selects the row
  EXPECT_FALSE(list.IsEditing());
  ClickCell(window.hwnd(), 1, 1);  // the row is current now
  ASSERT_TRUE(list.IsEditing());
  EXPECT_EQ(GetWindowTextLengthW(list.EditorWindow()), 1);
  SetWindowTextW(list.EditorWindow(), L"zwei");
  ClickCell(window.hwnd(), 0, 0);  // a click elsewhere ends the edit, keeping the text
  EXPECT_FALSE(list.IsEditing());
  EXPECT_EQ(list.GetItemText(1, 1), L"zwei");
}

TEST(ReportCtrl, ACellEditCommitsWithEnterAndMovesWithTabAndArrows) {
  ListWindow window;
  window.Fill({L"one|1", L"two|2"});
  auto& list = window.list();
  EXPECT_FALSE(list.BeginCellEdit(0, 0));  // editing is off
  list.SetEditable(true);
  ASSERT_TRUE(list.BeginCellEdit(0, 0));
  const HWND editor = list.EditorWindow();
  ASSERT_TRUE(GetWindowLongW(editor, GWL_STYLE) & WS_VISIBLE);
  SetWindowTextW(editor, L"uno");
  SendMessageW(editor, WM_KEYDOWN, VK_TAB, 0);  // commits, then edits the next column
  EXPECT_EQ(list.GetItemText(0, 0), L"uno");
  ASSERT_EQ(window.Told().size(), 1u);
  EXPECT_EQ(window.Told()[0].message, panel::WM_REPORT_EDITED);
  EXPECT_EQ(window.Told()[0].wParam, 0u);
  EXPECT_EQ(window.Told()[0].lParam, 0);

  SendMessageW(list.EditorWindow(), WM_KEYDOWN, VK_DOWN, 0);  // unchanged: nothing told
  EXPECT_EQ(window.Told().size(), 1u);
  SetWindowTextW(list.EditorWindow(), L"dos");
  SendMessageW(list.EditorWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(list.GetItemText(1, 1), L"2");
  EXPECT_FALSE(list.IsEditing());
  EXPECT_FALSE(GetWindowLongW(list.EditorWindow(), GWL_STYLE) & WS_VISIBLE);

  ASSERT_TRUE(list.BeginCellEdit(1, 1));
  SetWindowTextW(list.EditorWindow(), L"dos");
  SendMessageW(list.EditorWindow(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(list.GetItemText(1, 1), L"dos");
  EXPECT_EQ(window.Told().size(), 2u);
}

TEST(ReportCtrl, ASingleCheckStyleKeepsOneRowCheckedAndTellsTheParent) {
  ListWindow window;
  window.Fill({L"a", L"b", L"c"});
  auto& list = window.list();
  list.SetExtendedStyle(LVS_EX_CHECKBOXES);
  list.SetCheckStyle(panel::REPORT_CHECK_SINGLE);
  list.SetRowStates(0, panel::REPORT_ROW_CHECKED);
  ClickCheckBox(window.hwnd(), 2);
  EXPECT_FALSE(list.IsChecked(0));
  EXPECT_TRUE(list.IsChecked(2));
  EXPECT_EQ(list.GetRowStates(2) & panel::REPORT_ROW_SELECTED, panel::REPORT_ROW_SELECTED);
  ASSERT_EQ(window.Told().size(), 1u);
  EXPECT_EQ(window.Told()[0].message, panel::WM_REPORT_CHECKCHANGED);
  EXPECT_EQ(window.Told()[0].wParam, 2u);

  list.SetCheckStyle(panel::REPORT_CHECK_DISABLED);
  ClickCheckBox(window.hwnd(), 1);
  EXPECT_FALSE(list.IsChecked(1));
  EXPECT_EQ(window.Told().size(), 1u);
}

TEST(ReportCtrl, TheHeaderCheckBoxChecksEveryRow) {
  ListWindow window;
  window.Fill({L"a", L"b"});
  auto& list = window.list();
  list.SetExtendedStyle(LVS_EX_CHECKBOXES);
  list.EnableHeaderCheck(true);
  const auto header = reinterpret_cast<HWND>(SendMessageW(window.hwnd(), LVM_GETHEADER, 0, 0));
  NMHEADERW click{};
  click.hdr = {header, 0, HDN_ITEMCLICKW};
  click.iItem = 0;
  SendMessageW(window.hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(list.GetItemCount(panel::REPORT_ROW_CHECKED), 2);
  SendMessageW(window.hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(list.GetItemCount(panel::REPORT_ROW_UNCHECKED), 2);
}

}  // namespace
