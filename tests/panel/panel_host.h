// A host of the configuration panel: it loads Quorvane.dll as a host would, by its exports, gives
// it a configuration function backed by a simulated device, and drives the real controls.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sim/panel_device/panel_device.h"

namespace test {

class PanelHost {
 public:
  // Loads the library and registers the device, but shows nothing yet. `language` is a file
  // beside the test program ("Chinese.txt", "English.txt"), a full path, "" for none at all, or
  // nothing to leave the library's default. The library is the one in `libraryFolder`.
  explicit PanelHost(std::optional<std::string> language = "English.txt",
                     const std::string& libraryFolder = ExeDir());
  PanelHost(const PanelHost&) = delete;
  ~PanelHost();  // destroys the host window, unloads the library, checks for windows left

  sim::PanelDevice& device() { return device_; }

  // MDVR_DisplayConfig into the host window; the panel's window.
  HWND Display();
  HWND panel() const { return panel_; }
  HWND host() const { return host_; }

  // Shows the page at a position of the tree (1 system information ... 13 maintenance), as a
  // click would; the page's window.
  HWND ShowPage(int position);
  // The page now shown; a control of it.
  HWND page() const;
  HWND Control(int id) const;

  // The panel's buttons, as clicked.
  void Refresh();
  void Set();

  // Real input into a control of the page: typing, choosing an item, clicking.
  void Type(int id, const std::wstring& text);
  void Choose(int id, int index);  // a combo's item, with the notification that a user's gives
  void Click(int id);              // a button, check box or radio button
  void SetAddress(int id, std::uint32_t address);  // an IP-address control, a.b.c.d as 0xaabbccdd

  std::wstring Text(int id) const;
  int Selection(int id) const;  // of a combo
  bool Checked(int id) const;
  std::vector<std::vector<std::wstring>> ListRows(int id) const;  // a list view's cells
  std::vector<std::wstring> TreeTexts() const;  // the root's text, then its pages' in order

  // Modal windows that the panel opens (message boxes, the file dialog) run their own loop. Each
  // one that opens goes to the next answer in line; a message box without one is answered with
  // OK. The texts of all message boxes, in order:
  using ModalAnswer = std::function<void(HWND dialog)>;
  void Answer(ModalAnswer answer);
  static ModalAnswer Press(int button);                    // IDOK, IDCANCEL
  static ModalAnswer ChooseFile(const std::string& path);  // types the path into a file dialog, OK
  const std::vector<std::wstring>& Boxes() const { return boxes_; }

  // What the configuration-file function was given: op and path.
  const std::vector<std::pair<int, std::string>>& FileCalls() const { return fileCalls_; }

  // Handles the messages waiting in the queue.
  static void Pump();
  // Sends a message through MDVR_DllPreTranslateMessage, and dispatches it unless consumed.
  bool Offer(MSG message);

  // The GDI objects of the process. Wine's IP-address control keeps some of its own after it has
  // gone; so many for each (0 on Windows), and the IP-address controls in the host window now.
  static int GdiObjects();
  static int GdiKeptByAddressControl();
  int AddressControls() const;

  // The folder of the test program, with its backslash.
  static std::string ExeDir();

  // The host window with the panel, or any window such as a modal dialog that an Answer was
  // given, as a PNG file.
  void Screenshot(const std::string& path) const { Screenshot(host_, path); }
  static void Screenshot(HWND window, const std::string& path);

  // The library's exports, for tests of the exports themselves.
  struct Exports {
    void(__stdcall* SetConfigFunction)(void* config, void* file, std::uintptr_t user);
    int(__stdcall* SetLangPath)(const char* path);
    HWND(__stdcall* DisplayConfig)(HWND parent, std::uintptr_t unused);
    int(__stdcall* DllPreTranslateMessage)(MSG* message);
    int(__stdcall* GetDisplayWidth)();
    int(__stdcall* GetDisplayHeight)();
    int(__stdcall* SaveLocalCfgFile)(std::uintptr_t a, std::uintptr_t b);
    int(__stdcall* ActivePage)();
    int(__stdcall* IsLoadConfigFile)();
  };
  const Exports& exports() const { return exports_; }
  // The host's configuration function, which carries packets to device().
  static void* ConfigFunction();

 private:
  static int __stdcall OnConfig(int op, const void* request, void* reply, std::uintptr_t user);
  static int __stdcall OnConfigFile(int op, const char* path, std::uintptr_t user);
  static void CALLBACK OnModalTimer(HWND, UINT, UINT_PTR, DWORD);
  void AnswerModal();

  sim::PanelDevice device_;
  HMODULE library_ = nullptr;
  Exports exports_ = {};
  HWND host_ = nullptr;
  HWND panel_ = nullptr;
  std::vector<ModalAnswer> answers_;
  std::set<HWND> answered_;
  bool answering_ = false;
  std::vector<std::wstring> boxes_;
  std::vector<std::pair<int, std::string>> fileCalls_;
  UINT_PTR timer_ = 0;
  int windowsBefore_ = 0;
};

}  // namespace test
