#pragma once

#include <windows.h>

#include <string_view>

namespace ui {

// The panel's message boxes, captioned "提示".
void Notice(HWND owner, std::wstring_view text);
// OK and Cancel with a question mark; true for OK.
bool Confirm(HWND owner, std::wstring_view text);

}  // namespace ui
