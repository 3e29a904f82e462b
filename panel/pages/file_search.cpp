#include "panel/pages/file_search.h"

#include <cstdio>

#include "panel/ui/text.h"

namespace panel {

std::wstring FileName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return ui::Wide(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::wstring FormatTime(const CfgDateTime& time) {
  wchar_t text[32];
  swprintf(text, std::size(text), L"%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day,
           time.hour, time.minute, time.second);
  return text;
}

}  // namespace panel
