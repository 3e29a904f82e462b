#include "panel/file_dialog/file_dialog.h"

#include <algorithm>
#include <vector>

#include "panel/ui/handles.h"

namespace panel {
namespace {

constexpr wchar_t kTemplate[] = L"IDD_XFILEDIALOG";
constexpr wchar_t kSection[] = L"FolderHistory";
constexpr wchar_t kPrefix[] = L"Folder";
constexpr int kRecentLabel = 1001;
constexpr int kRecentCombo = 1002;
// The system dialog's own controls.
constexpr int kFileNameLabel = 1090;
constexpr int kFileNameCombo = 1148;
constexpr int kFileNameEdit = 1152;
constexpr int kFileTypeLabel = 1089;
constexpr int kFileTypeCombo = 1136;
constexpr int kReadOnlyBox = 1040;
constexpr int kOldStyleIndent = 8;
constexpr int kDefaultX = 90;
constexpr int kLabelGap = 2;
constexpr int kPathLength = 520;
// Puts the typed name back once the system dialog has moved to a folder, which empties the box.
constexpr UINT kRestoreName = WM_APP + 1;

// Whether a dialog of this kind has been laid out yet in this process: the first one gives the
// focus to the recent folders, later ones to the file name.
bool g_laidOut = false;

std::wstring Filter(std::wstring filter) {
  std::replace(filter.begin(), filter.end(), L'|', L'\0');
  return filter;
}

// A control's rectangle in the client coordinates of `reference`.
RECT RectIn(HWND reference, HWND control) {
  RECT rect = {};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void Place(HWND control, const RECT& rect) {
  MoveWindow(control, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

struct Row {
  RECT box;
  RECT label;
};

// Starts a row's box at `x`, and ends its label just before; where they now stand.
Row AlignRow(HWND system, HWND box, HWND label, int x) {
  Row row = {RectIn(system, box), RectIn(system, label)};
  row.box.left = x;
  row.label.right = x - kLabelGap;
  Place(box, row.box);
  Place(label, row.label);
  return row;
}

}  // namespace

CXFileDialog::CXFileDialog(bool open, const std::wstring& filter, DWORD flags, HWND owner)
    : open_(open), filter_(Filter(filter)), flags_(flags), owner_(owner) {}

bool CXFileDialog::IsWin2000OrLater() const {
  if (osStyle_ == kStyleOld) return false;
  if (osStyle_ == kStyleWin2000) return true;
  OSVERSIONINFOW version = {sizeof version};
  if (!GetVersionExW(&version)) return false;
  return version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 5;
}

INT_PTR CXFileDialog::DoModal() {
  std::vector<wchar_t> file(kPathLength, L'\0');
  OPENFILENAMEW ofn = {};
  ofn.lStructSize = IsWin2000OrLater() ? sizeof ofn : OPENFILENAME_SIZE_VERSION_400W;
  ofn.hwndOwner = owner_;
  ofn.hInstance = ui::Module();
  ofn.lpstrFilter = filter_.c_str();
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = kPathLength;
  ofn.lpstrTitle = caption_.empty() ? nullptr : caption_.c_str();
  ofn.Flags = flags_ | OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
  ofn.lpfnHook = Hook;
  ofn.lpTemplateName = kTemplate;
  ofn.lCustData = reinterpret_cast<LPARAM>(this);
  const HWND focus = GetFocus();
  const BOOL accepted = open_ ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
  if (focus && IsWindow(focus)) SetFocus(focus);
  if (!accepted) return IDCANCEL;
  path_ = file.data();
  return IDOK;
}

std::wstring CXFileDialog::GetSelectedFolder() const {
  const std::size_t slash = path_.find_last_of(L'\\');
  return slash == std::wstring::npos ? path_ : path_.substr(0, slash);
}

UINT_PTR CALLBACK CXFileDialog::Hook(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self =
        reinterpret_cast<CXFileDialog*>(reinterpret_cast<OPENFILENAMEW*>(lParam)->lCustData);
    SetWindowLongPtrW(child, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
    self->OnInitDialog(child);
    return TRUE;
  }
  auto* self = reinterpret_cast<CXFileDialog*>(GetWindowLongPtrW(child, DWLP_USER));
  if (!self) return 0;
  switch (message) {
    case WM_SIZE: self->OnSize(); break;
    case kRestoreName:
      SetWindowTextW(GetDlgItem(self->System(), self->fileNameBox_), self->typed_.c_str());
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) == kRecentCombo && HIWORD(wParam) == CBN_SELENDOK)
        self->OnSelendokRecent();
      if (LOWORD(wParam) == kRecentCombo && HIWORD(wParam) == CBN_DROPDOWN)
        self->recent_.OnDropDown();
      break;
    case WM_NOTIFY:
      if (reinterpret_cast<NMHDR*>(lParam)->code == CDN_FILEOK) {
        self->OnFileNameOK(reinterpret_cast<OFNOTIFYW*>(lParam)->lpOFN->lpstrFile);
      }
      break;
    default: break;
  }
  return 0;
}

void CXFileDialog::OnInitDialog(HWND child) {
  child_ = child;
  recent_.Attach(GetDlgItem(child, kRecentCombo));
  recent_.SetOnlyExisting(true);
  recent_.ReadHistory(kSection, kPrefix, true, nullptr);
  if (recent_.Count() > 0) SendMessageW(recent_.hwnd(), CB_SETCURSEL, 0, 0);

  const HWND system = System();
  // Some systems keep the combo hidden and take the name in the edit.
  const HWND combo = GetDlgItem(system, kFileNameCombo);
  fileNameBox_ =
      combo && (GetWindowLongW(combo, GWL_STYLE) & WS_VISIBLE) ? kFileNameCombo : kFileNameEdit;
  if (const HWND box = GetDlgItem(system, fileNameBox_)) {
    x_ = RectIn(system, box).left + (IsWin2000OrLater() ? 0 : kOldStyleIndent);
  } else {
    x_ = kDefaultX;
  }
  if (!caption_.empty()) SetWindowTextW(system, caption_.c_str());
}

void CXFileDialog::OnSize() {
  const HWND system = System();
  const HWND nameBox = GetDlgItem(system, fileNameBox_);
  const HWND nameLabel = GetDlgItem(system, kFileNameLabel);
  const HWND typeBox = GetDlgItem(system, kFileTypeCombo);
  const HWND typeLabel = GetDlgItem(system, kFileTypeLabel);
  const HWND recent = recent_.hwnd();
  const HWND recentLabel = GetDlgItem(child_, kRecentLabel);
  // The layout stops at the first control that this system's dialog lacks.
  if (!nameBox || !nameLabel || !typeBox || !typeLabel || !recent || !recentLabel) return;

  const auto [name, nameText] = AlignRow(system, nameBox, nameLabel, x_);
  const auto [type, typeText] = AlignRow(system, typeBox, typeLabel, x_);

  const int boxGap = type.top - name.bottom;
  const int labelGap = typeText.top - nameText.bottom;
  // The added row lives in the child dialog: its rectangles go there.
  const auto placeInChild = [&](HWND control, RECT rect) {
    MapWindowPoints(system, child_, reinterpret_cast<POINT*>(&rect), 2);
    Place(control, rect);
  };
  RECT row = RectIn(system, recent);
  const int rowHeight = row.bottom - row.top;
  row = {type.left, type.bottom + boxGap, type.right, type.bottom + boxGap + rowHeight};
  placeInChild(recent, row);
  RECT rowText = RectIn(system, recentLabel);
  const int textHeight = rowText.bottom - rowText.top;
  rowText = {typeText.left, typeText.bottom + labelGap, typeText.right,
             typeText.bottom + labelGap + textHeight};
  placeInChild(recentLabel, rowText);

  const HWND readOnly = GetDlgItem(system, kReadOnlyBox);
  if (!(flags_ & OFN_HIDEREADONLY) && readOnly) {
    RECT box = RectIn(system, readOnly);
    const int height = box.bottom - box.top;
    box = {type.left, row.bottom + boxGap, type.right, row.bottom + boxGap + height};
    Place(readOnly, box);
  }

  if (!g_laidOut) {
    g_laidOut = true;
    SetFocus(recent);
  } else {
    SendMessageW(recent, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetFocus(nameBox);
  }
}

void CXFileDialog::OnSelendokRecent() {
  const int selection = static_cast<int>(SendMessageW(recent_.hwnd(), CB_GETCURSEL, 0, 0));
  if (selection < 0) return;
  std::wstring folder(SendMessageW(recent_.hwnd(), CB_GETLBTEXTLEN, selection, 0) + 1, L'\0');
  folder.resize(SendMessageW(recent_.hwnd(), CB_GETLBTEXT, selection,
                             reinterpret_cast<LPARAM>(folder.data())));
  if (folder.empty() || GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  const HWND system = System();
  const HWND nameBox = GetDlgItem(system, fileNameBox_);
  std::vector<wchar_t> typed(kPathLength, L'\0');
  GetWindowTextW(nameBox, typed.data(), kPathLength);
  typed_ = typed.data();
  // The system dialog moves to a folder that is "opened" by name.
  SetWindowTextW(nameBox, folder.c_str());
  SendMessageW(system, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(system, IDOK)));
  SetWindowTextW(nameBox, typed_.c_str());
  PostMessageW(child_, kRestoreName, 0, 0);
}

void CXFileDialog::OnFileNameOK(const wchar_t* path) {
  // The record holds the path that the dialog made of what was typed.
  path_ = path;
  recent_.AddString(GetSelectedFolder());
  SetWindowTextW(recent_.hwnd(), GetSelectedFolder().c_str());
  recent_.WriteHistory(true);
  // The file is accepted.
  SetWindowLongPtrW(child_, DWLP_MSGRESULT, 0);
}

std::wstring ChooseFile(bool open, const std::wstring& filter, DWORD flags, HWND owner) {
  std::vector<wchar_t> file(kPathLength, L'\0');
  const std::wstring filters = Filter(filter);
  OPENFILENAMEW ofn = {};
  ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filters.c_str();
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.Flags = flags | OFN_EXPLORER;
  const BOOL accepted = open ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
  return accepted ? std::wstring(file.data()) : std::wstring();
}

}  // namespace panel
