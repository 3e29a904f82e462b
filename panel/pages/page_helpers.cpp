#include "panel/pages/page_helpers.h"

#include <algorithm>
#include <string>

#include "panel/lang/lang_file.h"

namespace panel {

void FillNumberedList(const ui::Combo& list, int textId, int count, int most) {
  list.Clear();
  const std::wstring text = LangText(textId);
  for (int i = 0; i < std::min(count, most); ++i) list.Add(text + L" " + std::to_wstring(i + 1));
  list.Select(0);
}

SYSTEMTIME TodayAt(int hour, int minute, int second) {
  SYSTEMTIME time;
  GetLocalTime(&time);
  time.wHour = static_cast<WORD>(hour);
  time.wMinute = static_cast<WORD>(minute);
  time.wSecond = static_cast<WORD>(second);
  time.wMilliseconds = 0;
  return time;
}

}  // namespace panel
