#pragma once

#include <string>
#include <string_view>

namespace ui {

// Device texts and the language file are in the process's ANSI code page; windows take UTF-16.
std::wstring Wide(std::string_view ansi);
// Characters that the code page lacks become '?'.
std::string Ansi(std::wstring_view wide);

}  // namespace ui
