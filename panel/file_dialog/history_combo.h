#pragma once

#include <windows.h>

#include <string>

namespace panel {

// A combo box whose items (recent folders, say) live in the application profile, one key for each
// item, "<prefix>0000" for the top one, without gaps; the key <prefix> itself holds the current
// text. It works on a combo box of a dialog template, made without sorting.
class CHistoryCombo {
 public:
  void Attach(HWND combo) { combo_ = combo; }
  HWND hwnd() const { return combo_; }

  void SetOnlyExisting(bool onlyExisting) { onlyExisting_ = onlyExisting; }
  // Fills the combo from the profile; the last value read.
  std::wstring ReadHistory(const std::wstring& section, const std::wstring& prefix,
                           bool keepCurrent, const wchar_t* currentKey);
  // Writes the items back, the combo's text first when `addCurrent`.
  void WriteHistory(bool addCurrent);
  // Puts the text at the top, once, ignoring case; the index (0), or -1 for an empty text.
  int AddString(const std::wstring& text);
  // Makes the dropped list show that many items.
  void OnDropDown() const;

  std::wstring Text() const;
  int Count() const;

 private:
  static constexpr int kMaxItems = 100;
  static constexpr int kDroppedItems = 10;
  static constexpr int kMaxStaleKeys = 1000;

  std::wstring Key(int index) const;
  std::wstring CurrentKey() const;
  std::wstring ReadKey(const std::wstring& key) const;
  int FindExact(const std::wstring& text, int after = -1) const;

  HWND combo_ = nullptr;
  std::wstring section_;
  std::wstring prefix_;
  std::wstring currentKey_;
  bool keepCurrent_ = true;
  bool onlyExisting_ = false;
};

// The profile of the library: Quorvane.INI, which the system keeps in its own folder.
inline constexpr wchar_t kProfileName[] = L"Quorvane.INI";

}  // namespace panel
