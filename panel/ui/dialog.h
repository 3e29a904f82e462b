#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace ui {

// A dialog from a template of the library's resources, modeless or modal, and the base of the
// panel, its pages and its dialogs. It owns its window: the destructor destroys one still open.
// Everything runs on the thread that made the window.
//
// Handlers of the controls' WM_COMMAND and WM_NOTIFY are set in OnInit:
//
//   OnClick(kSearch, [this] { Search(); });
//   OnNotify(kList, NM_DBLCLK, [this](NMHDR& header) { ...; return 0; });
class Dialog {
 public:
  Dialog() = default;
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;
  virtual ~Dialog();

  // A modeless dialog, a child of `parent` when the template says WS_CHILD, hidden unless the
  // template says WS_VISIBLE. False when the window was not made.
  bool Create(int templateId, HWND parent);
  // A modal dialog: the value given to EndModal, or -1 when the window was not made.
  INT_PTR RunModal(int templateId, HWND owner);
  void Destroy();

  HWND hwnd() const { return hwnd_; }
  HWND Item(int id) const { return GetDlgItem(hwnd_, id); }

  // Offered each message for this window or its children before it is dispatched. The default is
  // the dialog manager's keyboard handling (Tab, arrows, Enter). True means consumed.
  virtual bool PreTranslate(MSG& message);

  // The dialog of ours that owns `window`, or null.
  static Dialog* FromWindow(HWND window);

 protected:
  // After the window exists (WM_INITDIALOG), before it is shown.
  virtual void OnInit() {}
  virtual void OnShow(bool /*shown*/) {}
  virtual void OnSize(int /*width*/, int /*height*/) {}
  // Before the window goes; its children still exist.
  virtual void OnDestroy() {}
  // Every other message, and those above after their handler; nothing means not handled.
  virtual std::optional<INT_PTR> OnMessage(UINT /*message*/, WPARAM, LPARAM) { return {}; }

  void OnCommand(int id, UINT code, std::function<void()> handler);
  void OnClick(int id, std::function<void()> handler) { OnCommand(id, BN_CLICKED, handler); }
  // The handler's result is the notification's result.
  void OnNotify(int id, UINT code, std::function<LRESULT(NMHDR&)> handler);

  // Ends a modal run; RunModal returns `result`.
  void EndModal(INT_PTR result);

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool HandleCommand(WPARAM wParam);
  std::optional<LRESULT> HandleNotify(NMHDR& header);

  HWND hwnd_ = nullptr;
  bool modal_ = false;
  std::map<std::pair<int, UINT>, std::function<void()>> commands_;
  std::map<std::pair<int, UINT>, std::function<LRESULT(NMHDR&)>> notifications_;
};

// A control of a dialog whose messages a class of ours handles: the base of the panel's own
// controls. Attach subclasses the control; notifications that its parent dialog does not handle
// itself come back to it through OnReflected, the way a control handles its own drawing.
class CustomControl {
 public:
  CustomControl() = default;
  CustomControl(const CustomControl&) = delete;
  CustomControl& operator=(const CustomControl&) = delete;
  virtual ~CustomControl();

  bool Attach(HWND control);
  void Detach();
  HWND hwnd() const { return hwnd_; }

 protected:
  // Every message of the control; call Default for what is not handled.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
  }
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_NOTIFY, WM_COMMAND, WM_DRAWITEM or WM_CTLCOLOR* that the control sent its parent;
  // nothing means not handled.
  virtual std::optional<LRESULT> OnReflected(UINT /*message*/, WPARAM, LPARAM) { return {}; }

 private:
  friend class Dialog;
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR self, DWORD_PTR);
  static CustomControl* FromWindow(HWND window);

  HWND hwnd_ = nullptr;
};

}  // namespace ui
