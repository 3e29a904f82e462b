#pragma once

#include <windows.h>

#include "panel/ui/controls.h"

namespace panel {

// Fills a list of channels or inputs with "<text> 1" to "<text> n", n the device's count but at
// most `most` (the records hold no more), and selects the first.
void FillNumberedList(const ui::Combo& list, int textId, int count, int most);

// Today's date at a time of day, for the pickers, which need a whole date.
SYSTEMTIME TodayAt(int hour, int minute, int second);

}  // namespace panel
