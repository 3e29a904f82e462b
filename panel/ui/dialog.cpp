#include "panel/ui/dialog.h"

#include <commctrl.h>

#include "panel/ui/handles.h"

namespace ui {
namespace {

constexpr wchar_t kDialogProperty[] = L"ui.Dialog";
constexpr wchar_t kControlProperty[] = L"ui.CustomControl";

// Messages whose result a dialog procedure returns itself rather than through DWLP_MSGRESULT.
bool ReturnsDirectly(UINT message) {
  return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ||
         message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM ||
         message == WM_QUERYDRAGICON || message == WM_INITDIALOG;
}

// The control that a message to its parent comes from, for those that a control handles itself.
HWND Sender(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY: return reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM:
    case WM_MEASUREITEM: return wParam ? GetDlgItem(dialog, static_cast<int>(wParam)) : nullptr;
    default:
      if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        return reinterpret_cast<HWND>(lParam);
      }
      return nullptr;
  }
}

INT_PTR Result(HWND window, UINT message, LRESULT result) {
  if (ReturnsDirectly(message)) return result;
  SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
  return TRUE;
}

}  // namespace

Dialog::~Dialog() { Destroy(); }

bool Dialog::Create(int templateId, HWND parent) {
  modal_ = false;
  CreateDialogParamW(Module(), MAKEINTRESOURCEW(templateId), parent, Procedure,
                     reinterpret_cast<LPARAM>(this));
  return hwnd_ != nullptr;
}

INT_PTR Dialog::RunModal(int templateId, HWND owner) {
  modal_ = true;
  return DialogBoxParamW(Module(), MAKEINTRESOURCEW(templateId), owner, Procedure,
                         reinterpret_cast<LPARAM>(this));
}

void Dialog::Destroy() {
  if (hwnd_) DestroyWindow(hwnd_);
}

bool Dialog::PreTranslate(MSG& message) { return IsDialogMessageW(hwnd_, &message); }

Dialog* Dialog::FromWindow(HWND window) {
  return window ? static_cast<Dialog*>(GetPropW(window, kDialogProperty)) : nullptr;
}

void Dialog::OnCommand(int id, UINT code, std::function<void()> handler) {
  commands_[{id, code}] = std::move(handler);
}

void Dialog::OnNotify(int id, UINT code, std::function<LRESULT(NMHDR&)> handler) {
  notifications_[{id, code}] = std::move(handler);
}

void Dialog::EndModal(INT_PTR result) {
  if (modal_ && hwnd_) EndDialog(hwnd_, result);
}

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<Dialog*>(lParam);
    self->hwnd_ = window;
    SetPropW(window, kDialogProperty, self);
  }
  Dialog* self = FromWindow(window);
  if (!self) return FALSE;
  const INT_PTR result = self->Handle(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    RemovePropW(window, kDialogProperty);
    self->hwnd_ = nullptr;
  }
  return result;
}

INT_PTR Dialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: OnInit(); return TRUE;
    case WM_SHOWWINDOW: OnShow(wParam != 0); break;
    case WM_SIZE: OnSize(LOWORD(lParam), HIWORD(lParam)); break;
    case WM_DESTROY: OnDestroy(); break;
    case WM_COMMAND:
      if (HandleCommand(wParam)) return TRUE;
      break;
    case WM_NOTIFY:
      if (const auto result = HandleNotify(*reinterpret_cast<NMHDR*>(lParam))) {
        return Result(hwnd_, message, *result);
      }
      break;
    default: break;
  }
  if (const auto result = OnMessage(message, wParam, lParam))
    return Result(hwnd_, message, *result);
  if (CustomControl* control = CustomControl::FromWindow(Sender(hwnd_, message, wParam, lParam))) {
    if (const auto result = control->OnReflected(message, wParam, lParam)) {
      return Result(hwnd_, message, *result);
    }
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) && modal_) {
    EndModal(LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

bool Dialog::HandleCommand(WPARAM wParam) {
  const auto found = commands_.find({LOWORD(wParam), HIWORD(wParam)});
  if (found == commands_.end()) return false;
  // The handler may replace the table; run a copy.
  const std::function<void()> handler = found->second;
  handler();
  return true;
}

std::optional<LRESULT> Dialog::HandleNotify(NMHDR& header) {
  const auto found = notifications_.find({static_cast<int>(header.idFrom), header.code});
  if (found == notifications_.end()) return std::nullopt;
  const std::function<LRESULT(NMHDR&)> handler = found->second;
  return handler(header);
}

CustomControl::~CustomControl() { Detach(); }

bool CustomControl::Attach(HWND control) {
  Detach();
  if (!control || !SetWindowSubclass(control, Procedure, 0, reinterpret_cast<DWORD_PTR>(this))) {
    return false;
  }
  hwnd_ = control;
  SetPropW(control, kControlProperty, this);
  return true;
}

void CustomControl::Detach() {
  if (!hwnd_) return;
  RemovePropW(hwnd_, kControlProperty);
  RemoveWindowSubclass(hwnd_, Procedure, 0);
  hwnd_ = nullptr;
}

LRESULT CustomControl::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefSubclassProc(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK CustomControl::Procedure(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR self) {
  auto* control = reinterpret_cast<CustomControl*>(self);
  const LRESULT result = control->WindowProc(message, wParam, lParam);
  if (message == WM_NCDESTROY) control->Detach();
  return result;
}

CustomControl* CustomControl::FromWindow(HWND window) {
  return window ? static_cast<CustomControl*>(GetPropW(window, kControlProperty)) : nullptr;
}

}  // namespace ui
