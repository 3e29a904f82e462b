#include "panel/file_dialog/history_combo.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace panel {
namespace {

constexpr int kValueLength = 1024;
constexpr wchar_t kWhitespace[] = L" \t\r\n";

std::wstring Trimmed(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(kWhitespace);
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

std::wstring CHistoryCombo::Key(int index) const {
  wchar_t number[8];
  std::swprintf(number, 8, L"%04d", index);
  return prefix_ + number;
}

std::wstring CHistoryCombo::CurrentKey() const {
  if (!currentKey_.empty()) return currentKey_;
  return prefix_.empty() ? L"Last" : prefix_;
}

std::wstring CHistoryCombo::ReadKey(const std::wstring& key) const {
  std::vector<wchar_t> value(kValueLength);
  const DWORD length = GetPrivateProfileStringW(section_.c_str(), key.c_str(), L"", value.data(),
                                                kValueLength, kProfileName);
  return std::wstring(value.data(), length);
}

int CHistoryCombo::Count() const {
  return static_cast<int>(SendMessageW(combo_, CB_GETCOUNT, 0, 0));
}

std::wstring CHistoryCombo::Text() const {
  std::wstring text(GetWindowTextLengthW(combo_) + 1, L'\0');
  text.resize(GetWindowTextW(combo_, text.data(), static_cast<int>(text.size())));
  return text;
}

int CHistoryCombo::FindExact(const std::wstring& text, int after) const {
  const LRESULT found =
      SendMessageW(combo_, CB_FINDSTRINGEXACT, after, reinterpret_cast<LPARAM>(text.c_str()));
  return found == CB_ERR ? -1 : static_cast<int>(found);
}

std::wstring CHistoryCombo::ReadHistory(const std::wstring& section, const std::wstring& prefix,
                                        bool keepCurrent, const wchar_t* currentKey) {
  if (section.empty() || prefix.empty()) return {};
  section_ = section;
  prefix_ = prefix;
  currentKey_ = currentKey ? currentKey : L"";
  keepCurrent_ = keepCurrent;
  std::wstring last;
  for (int i = 0; i < kMaxItems; ++i) {
    last = ReadKey(Key(i));
    if (last.empty()) break;
    if (!onlyExisting_ || Exists(last)) {
      SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(last.c_str()));
    }
  }
  if (keepCurrent_) {
    const std::wstring current = ReadKey(CurrentKey());
    if (!current.empty()) {
      const int index = FindExact(current);
      if (index >= 0) {
        SendMessageW(combo_, CB_SETCURSEL, index, 0);
      } else {
        const LONG style = GetWindowLongW(combo_, GWL_STYLE) & 3;
        if (style == CBS_DROPDOWN || style == CBS_DROPDOWNLIST)
          SetWindowTextW(combo_, current.c_str());
      }
    }
  }
  return last;
}

int CHistoryCombo::AddString(const std::wstring& text) {
  if (section_.empty() || prefix_.empty()) {
    return static_cast<int>(
        SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  }
  const std::wstring item = Trimmed(text);
  if (item.empty()) return -1;
  SendMessageW(combo_, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  // The same folder further down, in whatever letter case, goes.
  const int duplicate = FindExact(item, 0);
  if (duplicate > 0) SendMessageW(combo_, CB_DELETESTRING, duplicate, 0);
  while (Count() > kMaxItems) SendMessageW(combo_, CB_DELETESTRING, kMaxItems, 0);
  SendMessageW(combo_, CB_SETCURSEL, 0, 0);
  return 0;
}

void CHistoryCombo::WriteHistory(bool addCurrent) {
  if (section_.empty()) return;
  if (addCurrent) {
    const std::wstring current = Trimmed(Text());
    if (!current.empty()) AddString(current);
  }
  const int count = std::min(Count(), kMaxItems + 1);
  for (int i = 0; i < count; ++i) {
    std::wstring item(SendMessageW(combo_, CB_GETLBTEXTLEN, i, 0) + 1, L'\0');
    item.resize(SendMessageW(combo_, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data())));
    WritePrivateProfileStringW(section_.c_str(), Key(i).c_str(), item.c_str(), kProfileName);
  }
  // Keys left from a longer list go, up to the first that is missing.
  for (int i = count; i < kMaxStaleKeys && !ReadKey(Key(i)).empty(); ++i) {
    WritePrivateProfileStringW(section_.c_str(), Key(i).c_str(), nullptr, kProfileName);
  }
  if (keepCurrent_) {
    WritePrivateProfileStringW(section_.c_str(), CurrentKey().c_str(), Text().c_str(),
                               kProfileName);
  }
}

void CHistoryCombo::OnDropDown() const {
  RECT rect = {};
  GetWindowRect(combo_, &rect);
  const int itemHeight = static_cast<int>(SendMessageW(combo_, CB_GETITEMHEIGHT, 0, 0));
  const int height =
      rect.bottom - rect.top + 2 * GetSystemMetrics(SM_CYBORDER) + kDroppedItems * itemHeight;
  SetWindowPos(combo_, nullptr, 0, 0, rect.right - rect.left, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace panel
