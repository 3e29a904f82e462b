/*
 * Runs the panel library inside the test process and plays the program around it. The constructor
 * loads the library, finds its exports, registers the callbacks and creates the window that
 * Display puts the panel into; the page and its controls can be used only after that. Input goes
 * to the controls as window messages, and the queue is emptied before each input method returns.
 * The library's requests arrive in OnConfig, which passes them to the simulated device. A modal
 * window blocks the call that opened it, so a timer finds and answers it through g_host, which
 * allows one live host at a time.
 */
#include "panel_host.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <stdexcept>

#include "png.h"

namespace test {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 520;
constexpr int kTree = 2000;
constexpr int kSetButton = 2001;
constexpr int kRefreshButton = 1004;
constexpr int kMessageText = 0xFFFF;  // the static that holds a message box's text
constexpr int kFileNameCombo = 1148;
constexpr int kFileNameEdit = 1152;
constexpr UINT kModalTick = 20;  // ms between looks for a modal window
// With the 4-byte length before it, a whole block takes 1028 bytes.
constexpr std::size_t kBlockData = 1024;
constexpr wchar_t kHostClass[] = L"PanelTestHost";
constexpr int kSettleRounds = 5;
constexpr DWORD kSettleTime = 40;  // ms

PanelHost* g_host = nullptr;  // the one host of this thread; its timer finds it here

// The extra character is room for the terminator, and the resize cuts the text to what was really
// copied. A null window gives an empty text, so a wrong control id looks like an empty control.
std::wstring WindowText(HWND window) {
  std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
  text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

BOOL CALLBACK Collect(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// The top-level windows of this thread; the children of a window, at every depth.
std::vector<HWND> ThreadWindows() {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::vector<HWND> Descendants(HWND window) {
  std::vector<HWND> windows;
  EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The windows of this thread, children included.
int CountWindows() {
  int count = 0;
  for (const HWND window : ThreadWindows())
    count += 1 + static_cast<int>(Descendants(window).size());
  return count;
}

// The process's GDI objects. Wine counts none for GetGuiResources, but takes a handle without its
// upper word for any object in that slot of its table, so there the slots are tried one by one.
int CountGdiObjects() {
  if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return count;
  int count = 0;
  // Slot 0 is left out because a null handle is no object.
  for (UINT_PTR slot = 1; slot <= 0xFFFF; ++slot) {
    count += GetObjectType(reinterpret_cast<HGDIOBJ>(slot)) != 0;
  }
  return count;
}

// Throws with the export's name, so that a missing one is reported here and not as a call through
// a null pointer later.
template <class Function>
Function Find(HMODULE library, const char* name) {
  const FARPROC address = GetProcAddress(library, name);
  if (!address) throw std::runtime_error(std::string("no export ") + name);
  return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

// #32770 is the system's class for dialogs, message boxes included. The panel's pages have it too,
// but they are child windows, which ThreadWindows does not list.
std::vector<HWND> ModalWindows(HWND host) {
  std::vector<HWND> windows;
  for (const HWND window : ThreadWindows()) {
    if (window != host && IsWindowVisible(window) && ClassOf(window) == L"#32770") {
      windows.push_back(window);
    }
  }
  return windows;
}

}  // namespace

std::string PanelHost::ExeDir() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path);
  // Keeps the backslash, so a file name can be appended directly: "C:\t\a.exe" gives "C:\t\".
  return dir.substr(0, dir.find_last_of('\\') + 1);
}

PanelHost::PanelHost(std::optional<std::string> language, const std::string& libraryFolder) {
  // Counted before the library loads, so that any window it leaves behind shows up as a difference
  // in the destructor.
  windowsBefore_ = CountWindows();
  library_ = LoadLibraryA((libraryFolder + "Quorvane.dll").c_str());
  if (!library_) throw std::runtime_error("Quorvane.dll does not load");
  // The order must be that of the members of Exports. Members of the same type, such as the width
  // and the height, could be swapped without a compile error.
  exports_ = {
      Find<decltype(exports_.SetConfigFunction)>(library_, "MDVR_SetConfigFunction"),
      Find<decltype(exports_.SetLangPath)>(library_, "MDVR_SetLangPath"),
      Find<decltype(exports_.DisplayConfig)>(library_, "MDVR_DisplayConfig"),
      Find<decltype(exports_.DllPreTranslateMessage)>(library_, "MDVR_DllPreTranslateMessage"),
      Find<decltype(exports_.GetDisplayWidth)>(library_, "MDVR_GetDisplayWidth"),
      Find<decltype(exports_.GetDisplayHeight)>(library_, "MDVR_GetDisplayHeight"),
      Find<decltype(exports_.SaveLocalCfgFile)>(library_, "MDVR_SaveLocalCfgFile"),
      Find<decltype(exports_.ActivePage)>(library_, "MDVR_ActivePage"),
      Find<decltype(exports_.IsLoadConfigFile)>(library_, "MDVR_IsLoadConfigFile"),
  };
  // "English.txt" gets the test program's folder in front; an empty name or one with a backslash
  // is passed as it is. Without a value the call is not made at all.
  if (language) {
    const bool full = language->find('\\') != std::string::npos;
    exports_.SetLangPath(language->empty() || full ? language->c_str()
                                                   : (ExeDir() + *language).c_str());
  }
  // The host's own address is the user value that both callbacks turn back into a PanelHost, so
  // the object must not move; its copy constructor is deleted.
  exports_.SetConfigFunction(reinterpret_cast<void*>(&OnConfig),
                             reinterpret_cast<void*>(&OnConfigFile),
                             reinterpret_cast<std::uintptr_t>(this));

  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kHostClass;
  // The class outlives the host. For a second host in the same process this call fails, and the
  // class already registered serves.
  RegisterClassW(&windowClass);
  // A window without a frame, shown without activating it: Wine then leaves it to no window
  // manager, and does not wait two seconds for one when the window goes.
  host_ = CreateWindowW(kHostClass, L"Host", WS_POPUP | WS_CLIPCHILDREN, 0, 0, kWidth, kHeight,
                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ShowWindow(host_, SW_SHOWNOACTIVATE);
  g_host = this;
  // A timer without a window is dispatched by whichever message loop the thread is running, so it
  // also ticks inside a modal window's own loop while the test waits in the call that opened it.
  timer_ = SetTimer(nullptr, 0, kModalTick, OnModalTimer);
  Pump();
}

PanelHost::~PanelHost() {
  KillTimer(nullptr, timer_);
  g_host = nullptr;
  // The library must still be loaded here, since the panel's windows run its code while they are
  // destroyed. The windows are counted after the unload.
  DestroyWindow(host_);
  Pump();
  FreeLibrary(library_);
  EXPECT_EQ(CountWindows(), windowsBefore_) << "windows left behind";
}

int PanelHost::GdiObjects() { return CountGdiObjects(); }

int PanelHost::GdiKeptByAddressControl() {
  // Measured once for the process, because counting on Wine tries 65535 slots each time.
  static const int kept = [] {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_INTERNET_CLASSES};
    InitCommonControlsEx(&controls);
    int last = 0;
    for (int round = 0; round < 2; ++round) {  // the first one also fills the system's caches
      const int before = CountGdiObjects();
      DestroyWindow(CreateWindowW(WC_IPADDRESSW, L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                                  nullptr, nullptr));
      last = CountGdiObjects() - before;
    }
    return last;
  }();
  return kept;
}

int PanelHost::AddressControls() const {
  int count = 0;
  for (const HWND child : Descendants(host_)) count += ClassOf(child) == WC_IPADDRESSW;
  return count;
}

// Returns 0 when the request is too long or the device refuses it, and then leaves the reply
// untouched; otherwise 1.
int __stdcall PanelHost::OnConfig(int op, const void* request, void* reply, std::uintptr_t user) {
  auto* host = reinterpret_cast<PanelHost*>(user);
  // A block is a 32-bit length, then 1024 bytes of data.
  const auto* in = static_cast<const std::uint8_t*>(request);
  auto* out = static_cast<std::uint8_t*>(reply);
  std::uint32_t length = 0;
  std::memcpy(&length, in, 4);
  if (length > kBlockData) return 0;
  sim::Bytes answer;
  if (!host->device_.Exchange(op, in + 4, length, answer)) return 0;
  // A reply longer than the block gives its length as it is, as a careless host would.
  const auto replyLength = static_cast<std::uint32_t>(answer.size());
  std::memcpy(out, &replyLength, 4);
  // For an answer of 1500 bytes the length says 1500, but only 1024 bytes are copied, which keeps
  // the write inside the block.
  std::memcpy(out + 4, answer.data(), std::min(answer.size(), kBlockData));
  return 1;
}

// Only records the call and reports success; no file is read or written. A null path is recorded
// as an empty one.
int __stdcall PanelHost::OnConfigFile(int op, const char* path, std::uintptr_t user) {
  reinterpret_cast<PanelHost*>(user)->fileCalls_.emplace_back(op, path ? path : "");
  return 1;
}

void* PanelHost::ConfigFunction() { return reinterpret_cast<void*>(&OnConfig); }

HWND PanelHost::Display() {
  panel_ = exports_.DisplayConfig(host_, 0);
  Pump();
  return panel_;
}

HWND PanelHost::ShowPage(int position) {
  const HWND tree = GetDlgItem(panel_, kTree);
  HTREEITEM item = TreeView_GetChild(tree, TreeView_GetRoot(tree));
  // Position 1 is the root's first child, so position 11 takes ten steps. A position past the end
  // leaves no item and gives a null window.
  for (int i = 1; i < position && item; ++i) item = TreeView_GetNextSibling(tree, item);
  if (!item) return nullptr;
  TreeView_SelectItem(tree, item);
  Pump();
  return page();
}

// Needs Display first: with a null parent, FindWindowExW searches the desktop's windows instead of
// the panel's.
HWND PanelHost::page() const {
  for (HWND child = FindWindowExW(panel_, nullptr, L"#32770", nullptr); child;
       child = FindWindowExW(panel_, child, L"#32770", nullptr)) {
    // IsWindowVisible also looks at the parents, so no page would be found if the host window were
    // hidden.
    if (IsWindowVisible(child)) return child;
  }
  return nullptr;
}

// Looked up afresh for each call, because the same id can stand for another control, or none, once
// another page is shown.
HWND PanelHost::Control(int id) const { return GetDlgItem(page(), id); }

void PanelHost::Refresh() {
  SendMessageW(GetDlgItem(panel_, kRefreshButton), BM_CLICK, 0, 0);
  Pump();
}

void PanelHost::Set() {
  // Returns only when the click has been handled, including any message box it opened, which the
  // timer answers meanwhile.
  SendMessageW(GetDlgItem(panel_, kSetButton), BM_CLICK, 0, 0);
  Pump();
}

// Replaces the whole text at once. Limits that an edit control puts on typed keys, such as a
// maximum length, do not apply, so a value like 70000 reaches the page's own check.
void PanelHost::Type(int id, const std::wstring& text) {
  SetWindowTextW(Control(id), text.c_str());
  Pump();
}

void PanelHost::Choose(int id, int index) {
  const HWND combo = Control(id);
  // Setting the selection by message sends the parent no notification, so the two that a user's
  // choice would cause are sent by hand.
  SendMessageW(combo, CB_SETCURSEL, index, 0);
  SendMessageW(page(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  SendMessageW(page(), WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
  Pump();
}

// An automatic check box is toggled, so the result depends on its state before the click.
void PanelHost::Click(int id) {
  SendMessageW(Control(id), BM_CLICK, 0, 0);
  Pump();
}

void PanelHost::SetAddress(int id, std::uint32_t address) {
  SendMessageW(Control(id), IPM_SETADDRESS, 0, address);
  Pump();
}

std::wstring PanelHost::Text(int id) const { return WindowText(Control(id)); }

// Gives -1 when nothing is selected. A wrong id gives 0, which looks like the first item.
int PanelHost::Selection(int id) const {
  return static_cast<int>(SendMessageW(Control(id), CB_GETCURSEL, 0, 0));
}

// The third state of a three-state box counts as not checked.
bool PanelHost::Checked(int id) const {
  return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::vector<std::vector<std::wstring>> PanelHost::ListRows(int id) const {
  const HWND list = Control(id);
  const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  // The columns are counted in the list's header, so each row gets the same number of cells, empty
  // ones included.
  const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  std::vector<std::vector<std::wstring>> cells(rows);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      wchar_t text[512] = {};
      LVITEMW item = {};
      item.iSubItem = column;
      item.pszText = text;
      item.cchTextMax = 512;
      SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
      cells[row].push_back(text);
    }
  }
  return cells;
}

std::vector<std::wstring> PanelHost::TreeTexts() const {
  const HWND tree = GetDlgItem(panel_, kTree);
  std::vector<std::wstring> texts;
  const HTREEITEM root = TreeView_GetRoot(tree);
  HTREEITEM item = root;
  while (item) {
    wchar_t text[128] = {};
    TVITEMW data = {};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = 128;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    texts.push_back(text);
    // From the root down to its first child, then along the siblings; items below the pages are
    // not visited.
    item = item == root ? TreeView_GetChild(tree, root) : TreeView_GetNextSibling(tree, item);
  }
  return texts;
}

// Must be queued before the action that opens the window, since that action does not return until
// the window is answered.
void PanelHost::Answer(ModalAnswer answer) { answers_.push_back(std::move(answer)); }

PanelHost::ModalAnswer PanelHost::Press(int button) {
  return [button](HWND dialog) {
    // Posted, not sent, so that the dialog handles the button in its own loop after the answer has
    // returned.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  };
}

PanelHost::ModalAnswer PanelHost::ChooseFile(const std::string& path) {
  return [path](HWND dialog) {
    // Widens each char by itself, so the path must be plain ASCII.
    const std::wstring wide(path.begin(), path.end());
    // The file name field has one id or the other depending on the style of the dialog; the one
    // that is absent is skipped.
    for (const int id : {kFileNameCombo, kFileNameEdit}) {
      if (const HWND box = GetDlgItem(dialog, id)) SetWindowTextW(box, wide.c_str());
    }
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  };
}

void CALLBACK PanelHost::OnModalTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (g_host) g_host->AnswerModal();
}

void PanelHost::AnswerModal() {
  // An answer may pump messages, as Screenshot does, and the timer would then enter here again.
  if (answering_) return;
  answering_ = true;
  for (const HWND dialog : ModalWindows(host_)) {
    // A dialog can still be open at the next tick, after its answer was posted; it must not use up
    // a second answer.
    if (!answered_.insert(dialog).second) continue;
    const HWND text = GetDlgItem(dialog, kMessageText);
    const bool messageBox = text && ClassOf(text) == L"Static";
    // Recorded before the answer runs, because the answer may close the box.
    if (messageBox) boxes_.push_back(WindowText(text));
    if (!answers_.empty()) {
      const ModalAnswer answer = std::move(answers_.front());
      // Taken out of the line before it runs, so an answer can itself queue further ones.
      answers_.erase(answers_.begin());
      answer(dialog);
    } else {
      // With no answer in line, a message box gets OK and any other dialog is cancelled, so a test
      // never hangs on it.
      Press(messageBox ? IDOK : IDCANCEL)(dialog);
    }
  }
  answering_ = false;
}

// Returns as soon as the queue is empty and does not wait for later messages. Keys handled here
// are not shown to the library first; Offer is for that.
void PanelHost::Pump() {
  for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Takes a copy, since the library is given a pointer to the message. True means that it was
// consumed and not dispatched.
bool PanelHost::Offer(MSG message) {
  if (exports_.DllPreTranslateMessage(&message)) {
    Pump();
    return true;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
  Pump();
  return false;
}

// Copies the pixels from the screen, so the window must be visible and not covered by another.
void PanelHost::Screenshot(HWND window, const std::string& path) {
  RedrawWindow(window, nullptr, nullptr,
               RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  // What has been painted reaches the screen a little later.
  for (int i = 0; i < kSettleRounds; ++i) {
    Pump();
    Sleep(kSettleTime);
  }
  // A top-level window without its frame, which nothing draws on a screen without a window
  // manager; any other window whole.
  RECT rect = {};
  if (GetParent(window) || !(GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) ||
      ClassOf(window) == L"#32770") {
    GetWindowRect(window, &rect);
  } else {
    GetClientRect(window, &rect);
    // Two points turn both corners of the rectangle from client to screen coordinates.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  }
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  // The negative height puts the top row first in memory, the order in which the rows are read
  // below.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB};
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  // GDI may still hold the copy in its batch; it has to be carried out before the bits are read
  // directly.
  GdiFlush();
  // Rows of a bitmap are padded to a multiple of 4 bytes: a width of 5 has 15 bytes of pixels and
  // a stride of 16.
  const int stride = (width * 3 + 3) & ~3;
  std::vector<std::uint8_t> rgb;
  rgb.reserve(width * height * 3);
  for (int y = 0; y < height; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(bits) + y * stride;
    // The bitmap holds blue, green, red; the output is red, green, blue, without the padding.
    for (int x = 0; x < width; ++x)
      rgb.insert(rgb.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
  }
  // A bitmap cannot be deleted while it is selected into a device context.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  WritePng(path, width, height, rgb);
}

}  // namespace test
