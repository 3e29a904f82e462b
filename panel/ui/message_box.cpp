#include "panel/ui/message_box.h"

#include <string>

namespace ui {
namespace {

constexpr wchar_t kCaption[] = L"提示";

}  // namespace

void Notice(HWND owner, std::wstring_view text) {
  MessageBoxW(owner, std::wstring(text).c_str(), kCaption, MB_OK);
}

bool Confirm(HWND owner, std::wstring_view text) {
  return MessageBoxW(owner, std::wstring(text).c_str(), kCaption, MB_OKCANCEL | MB_ICONQUESTION) ==
         IDOK;
}

}  // namespace ui
