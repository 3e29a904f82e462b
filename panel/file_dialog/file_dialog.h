#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>

#include <string>

#include "panel/file_dialog/history_combo.h"

namespace panel {

// The system's open or save dialog with one more row below its own controls: a list of the
// folders of the files accepted before, kept in the profile's section "FolderHistory". Choosing a
// folder there moves the dialog to it. One object serves one modal run.
class CXFileDialog {
 public:
  enum OsStyle { kStyleBySystem = 0, kStyleOld = 1, kStyleWin2000 = 2 };

  // `filter` is written "Name (*.x)|*.x||".
  CXFileDialog(bool open, const std::wstring& filter, DWORD flags, HWND owner);

  void SetOsStyle(int style) { osStyle_ = style; }
  int GetOsStyle() const { return osStyle_; }
  void SetCaption(const std::wstring& caption) { caption_ = caption; }

  // IDOK when a file was accepted, else IDCANCEL.
  INT_PTR DoModal();
  std::wstring GetPathName() const { return path_; }
  // The chosen path up to its last backslash; the whole path when it has none.
  std::wstring GetSelectedFolder() const;
  bool IsWin2000OrLater() const;

 private:
  static UINT_PTR CALLBACK Hook(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND child);
  void OnSize();
  void OnSelendokRecent();
  void OnFileNameOK(const wchar_t* path);
  HWND System() const { return GetParent(child_); }

  bool open_;
  std::wstring filter_;
  DWORD flags_;
  HWND owner_;
  int osStyle_ = kStyleBySystem;
  std::wstring caption_;
  std::wstring path_;
  HWND child_ = nullptr;
  int x_ = 0;  // where the boxes and the added row begin, in the system dialog's client area
  int fileNameBox_ = 0;
  std::wstring typed_;  // the name in the box when a recent folder was chosen
  CHistoryCombo recent_;
};

// The plain system dialog, without the added row: the chosen path, or empty.
std::wstring ChooseFile(bool open, const std::wstring& filter, DWORD flags, HWND owner);

}  // namespace panel
