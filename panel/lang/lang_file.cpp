#include "panel/lang/lang_file.h"

#include <mutex>
#include <optional>

#include "panel/app/app.h"
#include "panel/lang/lang_lines.h"
#include "panel/lang/text_file.h"
#include "panel/ui/handles.h"
#include "panel/ui/text.h"

namespace panel {
namespace {

constexpr int kOkButton = IDOK;
constexpr int kCancelButton = IDCANCEL;
constexpr std::size_t kTitleSize = 32;

// Held for each whole pass over the language file.
std::recursive_mutex g_langFileMutex;

void SetCaption(HWND dialog, int id, const std::string& text) {
  if (const HWND control = GetDlgItem(dialog, id)) SetWindowTextW(control, ui::Wide(text).c_str());
}

void Apply(HWND dialog, int templateId, char* title, const LangLine& line) {
  if (line.key.starts_with("Ok")) return SetCaption(dialog, kOkButton, line.value);
  if (line.key.starts_with("Cancel")) return SetCaption(dialog, kCancelButton, line.value);
  if (line.number <= 0 || line.value.empty()) return;
  if (line.number == templateId && title) {
    const std::size_t length = line.value.copy(title, kTitleSize - 1);
    title[length] = '\0';
    return;
  }
  SetCaption(dialog, line.number, line.value);
}

std::optional<std::string> FindInFile(const std::string& path, int id) {
  CStdioFileEx file;
  if (!file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText)) return std::nullopt;
  for (std::string text; file.ReadString(text);) {
    const auto line = ParseLangLine(text);
    if (line && line->number == id) return line->value;
  }
  return std::nullopt;
}

std::wstring BuiltIn(int id) {
  const wchar_t* text = nullptr;
  const int length = LoadStringW(ui::Module(), id, reinterpret_cast<wchar_t*>(&text), 0);
  return length > 0 ? std::wstring(text, length) : std::wstring();
}

}  // namespace

void LoadDialogTexts(HWND dialog, int templateId, char* title) {
  const std::lock_guard lock(g_langFileMutex);
  const std::string path = theApp.LangPath();
  if (path.empty()) return;
  CStdioFileEx file;
  if (!file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText)) return;
  for (std::string text; file.ReadString(text);) {
    if (const auto line = ParseLangLine(text)) Apply(dialog, templateId, title, *line);
  }
}

std::string LoadLangString(const std::string& path, int id) {
  const auto value = FindInFile(path, id);
  return value && !value->empty() ? *value : ui::Ansi(BuiltIn(id));
}

std::wstring LangText(int id) {
  const auto value = FindInFile(theApp.LangPath(), id);
  return value && !value->empty() ? ui::Wide(*value) : BuiltIn(id);
}

}  // namespace panel
