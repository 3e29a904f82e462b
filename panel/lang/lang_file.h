#pragma once

#include <windows.h>

#include <string>

namespace panel {

// Applies the language file to one dialog that has just been made: control captions by id, the
// OK and Cancel buttons by the keys "Ok" and "Cancel", and the title (the line keyed by the
// template id) into `title` (32 bytes, ANSI) when given. Later lines win.
void LoadDialogTexts(HWND dialog, int templateId, char* title);

// The text of a string id: the first line of the file at `path` with that id, else the built-in
// string table's text, else empty. ANSI code page.
std::string LoadLangString(const std::string& path, int id);

// The text of a string id from the current language file, for a window.
std::wstring LangText(int id);

}  // namespace panel
