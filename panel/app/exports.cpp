// The nine exports and the library's load and unload.
#include <windows.h>

#include "panel/app/app.h"
#include "panel/manager/config_manage.h"
#include "panel/ui/handles.h"
#include "quorvane.h"

namespace panel {
namespace {

constexpr int kDisplayWidth = 800;
constexpr int kDisplayHeight = 520;

// No exception leaves an export.
template <class Result, class Function>
Result Guarded(Result failed, Function function) {
  try {
    return function();
  } catch (...) {
    return failed;
  }
}

bool IsInput(UINT message) { return message >= WM_KEYFIRST && message <= WM_MOUSELAST; }

}  // namespace
}  // namespace panel

using panel::theApp;

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(module);
    ui::SetModule(module);
    theApp.InitInstance();
  } else if (reason == DLL_PROCESS_DETACH && !reserved) {
    theApp.ExitInstance();
  }
  return TRUE;
}

void CLIENT_CALL MDVR_SetConfigFunction(MDVR_ConfigFunction config, MDVR_ConfigFileFunction file,
                                        ClientValue user) {
  theApp.SetHost(config, file, user);
}

int CLIENT_CALL MDVR_SetLangPath(const char* path) {
  return panel::Guarded(1, [&] {
    theApp.SetLangPath(path ? path : "");
    return 1;
  });
}

void* CLIENT_CALL MDVR_DisplayConfig(void* parent, ClientValue) {
  return panel::Guarded<void*>(nullptr, [&]() -> void* {
    const panel::CConfigManage* panel = theApp.DisplayConfig(parent);
    return panel ? panel->hwnd() : nullptr;
  });
}

int CLIENT_CALL MDVR_DllPreTranslateMessage(void* message) {
  return panel::Guarded(FALSE, [&]() -> int {
    MSG* msg = static_cast<MSG*>(message);
    if (!msg) return FALSE;
    // Of the keys only Tab is the panel's; the host handles all others itself.
    if (msg->message >= WM_KEYDOWN && msg->message <= WM_UNICHAR && msg->wParam != VK_TAB) {
      return FALSE;
    }
    panel::CConfigManage* panel = theApp.Panel();
    if (!panel || !panel->hwnd() || !panel::IsInput(msg->message)) return FALSE;
    if (msg->hwnd != panel->hwnd() && !IsChild(panel->hwnd(), msg->hwnd)) return FALSE;
    return panel->PreTranslate(*msg);
  });
}

int CLIENT_CALL MDVR_GetDisplayWidth() { return panel::kDisplayWidth; }
int CLIENT_CALL MDVR_GetDisplayHeight() { return panel::kDisplayHeight; }
int CLIENT_CALL MDVR_SaveLocalCfgFile(ClientValue, ClientValue) { return 1; }
int CLIENT_CALL MDVR_ActivePage() { return 1; }
int CLIENT_CALL MDVR_IsLoadConfigFile() { return 0; }
