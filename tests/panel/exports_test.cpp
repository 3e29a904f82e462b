// The panel's exports as a host calls them, and the life of the panel in the host's window.
#include <gtest/gtest.h>

#include <string>

#include "panel_host.h"

namespace {

constexpr int kList = 1003;
constexpr int kTree = 2000;

MSG Key(HWND window, WPARAM key) { return {window, WM_KEYDOWN, key, 0, 0, {}}; }

// A text of a language file as this process's code page lets the panel show it.
std::wstring InCodePage(const std::wstring& text) {
  char ansi[256] = {};
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, ansi, sizeof ansi, "#", nullptr);
  wchar_t wide[256] = {};
  MultiByteToWideChar(CP_ACP, 0, ansi, -1, wide, 256);
  return wide;
}

TEST(Exports, FixedAnswersHaveNoEffect) {
  test::PanelHost host;
  const auto& mdvr = host.exports();
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(mdvr.GetDisplayWidth(), 800);
    EXPECT_EQ(mdvr.GetDisplayHeight(), 520);
    EXPECT_EQ(mdvr.SaveLocalCfgFile(7, 9), 1);
    EXPECT_EQ(mdvr.ActivePage(), 1);
    EXPECT_EQ(mdvr.IsLoadConfigFile(), 0);
    EXPECT_EQ(mdvr.SetLangPath("elsewhere.txt"), 1);
    host.Display();
  }
  EXPECT_EQ(host.device().Requests().size(), 2u);  // one read of the first page per panel
}

TEST(Exports, WithoutConfigurationFunctionThePanelShowsZeros) {
  test::PanelHost host;
  host.device().Store(0x2000, sim::Bytes(231, 1));
  host.exports().SetConfigFunction(nullptr, nullptr, 0);
  ASSERT_NE(host.Display(), nullptr);
  const auto rows = host.ListRows(kList);
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0][1], L"");
  EXPECT_EQ(rows[1][1], L"");
  EXPECT_EQ(rows[4][1], L"0");
  EXPECT_EQ(rows[11][1], L"0");
  EXPECT_TRUE(host.device().Requests().empty());
}

TEST(Exports, ThePanelFillsTheHostWindow) {
  test::PanelHost host;
  const HWND panel = host.Display();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(GetParent(panel), host.host());
  EXPECT_TRUE(IsWindowVisible(panel));
  RECT inner = {}, outer = {};
  GetClientRect(host.host(), &outer);
  GetWindowRect(panel, &inner);
  MapWindowPoints(nullptr, host.host(), reinterpret_cast<POINT*>(&inner), 2);
  EXPECT_EQ(inner.left, 0);
  EXPECT_EQ(inner.top, 0);
  EXPECT_EQ(inner.right, outer.right);
  EXPECT_EQ(inner.bottom, outer.bottom);
}

TEST(Exports, OnlyTabReachesThePanel) {
  test::PanelHost host;
  host.Display();
  const HWND tree = GetDlgItem(host.panel(), kTree);
  SetFocus(tree);
  ASSERT_EQ(GetFocus(), tree);

  MSG letter = Key(tree, 'A');
  EXPECT_FALSE(host.exports().DllPreTranslateMessage(&letter));
  EXPECT_EQ(GetFocus(), tree);

  EXPECT_TRUE(host.Offer(Key(tree, VK_TAB)));
  const HWND next = GetFocus();
  EXPECT_NE(next, tree);
  EXPECT_TRUE(IsChild(host.panel(), next));

  // A message outside the panel is the host's.
  MSG outside = Key(host.host(), VK_TAB);
  EXPECT_FALSE(host.exports().DllPreTranslateMessage(&outside));
}

// A second panel replaces the first, whose pages would otherwise act on the second one's data.
TEST(Exports, ASecondPanelReplacesTheFirst) {
  test::PanelHost host;
  const HWND first = host.Display();
  const HWND second = host.Display();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(second));
  EXPECT_EQ(host.ListRows(kList).size(), 12u);
  // A panel needs a window to live in.
  EXPECT_EQ(host.exports().DisplayConfig(nullptr, 0), nullptr);
  EXPECT_FALSE(IsWindow(second));
}

TEST(Exports, AHostMayDestroyItsWindowFirst) {
  test::PanelHost host;
  host.Display();
  DestroyWindow(host.host());
  host.Pump();
  // The library still answers, and a new panel goes into a new window.
  const HWND window =
      CreateWindowW(L"Static", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  const HWND panel = host.exports().DisplayConfig(window, 0);
  EXPECT_NE(panel, nullptr);
  EXPECT_EQ(GetParent(panel), window);
  DestroyWindow(window);
}

// Heavy for the 32-bit guest: many panels, and a count of every GDI handle slot.
TEST(ExportsLoad, PanelsComeAndGoWithoutLeaks) {
  {
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));  // the count sees what is made
    const int made = test::PanelHost::GdiObjects();
    DeleteObject(brush);
    EXPECT_EQ(test::PanelHost::GdiObjects(), made - 1);
  }
  constexpr int kPanels = 4;
  {  // the system's own caches fill once
    test::PanelHost warmUp;
    warmUp.Display();
    for (int position = 1; position <= 13; ++position) warmUp.ShowPage(position);
  }
  const int kept = test::PanelHost::GdiKeptByAddressControl();
  const int before = test::PanelHost::GdiObjects();
  int addressControls = 0;
  {
    test::PanelHost host;
    for (int i = 0; i < kPanels; ++i) {
      host.Display();
      for (int position = 1; position <= 13; ++position) host.ShowPage(position);
      addressControls += host.AddressControls();
    }
  }  // the host checks that no window is left behind
  EXPECT_LE(test::PanelHost::GdiObjects(), before + addressControls * kept)
      << addressControls << " IP-address controls";
}

// Chinese.txt in the folder of the test program, not the English texts under that name beside a
// copy of the library in a folder of its own.
TEST(Exports, TheDefaultLanguageFileLiesBesideTheHost) {
  const std::string bin = test::PanelHost::ExeDir();
  const std::string elsewhere = bin + "library-elsewhere\\";
  CreateDirectoryA(elsewhere.c_str(), nullptr);
  ASSERT_TRUE(
      CopyFileA((bin + "Quorvane.dll").c_str(), (elsewhere + "Quorvane.dll").c_str(), FALSE));
  ASSERT_TRUE(CopyFileA((bin + "English.txt").c_str(), (elsewhere + "Chinese.txt").c_str(), FALSE));
  {
    test::PanelHost host(std::nullopt, elsewhere);
    host.device().Store(0x2000, sim::Bytes(231, 0));
    host.Display();
    EXPECT_EQ(host.ListRows(kList).at(0).at(0), InCodePage(L"设备名称"));
  }
  DeleteFileA((elsewhere + "Quorvane.dll").c_str());
  DeleteFileA((elsewhere + "Chinese.txt").c_str());
  RemoveDirectoryA(elsewhere.c_str());
}

TEST(Exports, ANewLanguageFileServesLaterTexts) {
  test::PanelHost host("English.txt");
  host.device().Store(0x2000, sim::Bytes(231, 0));
  host.Display();
  EXPECT_EQ(host.ListRows(kList).at(0).at(0), L"Device Name");
  host.exports().SetLangPath((test::PanelHost::ExeDir() + "Chinese.txt").c_str());
  host.Refresh();
  EXPECT_EQ(host.ListRows(kList).at(0).at(0), InCodePage(L"设备名称"));
  // The tree's texts were taken when the panel was made.
  EXPECT_EQ(host.TreeTexts().at(1), L"System Info");
}

}  // namespace
