// The language file: captions, titles and looked-up texts, from ANSI and UTF-16LE files alike.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "panel_host.h"

namespace {

constexpr int kList = 1003;
constexpr int kMaintenancePosition = 13;
constexpr int kAutoRestart = 1337;
constexpr int kResetLabel = 1336;
constexpr int kReset = 1495;

// Every rule in one file, in the order that matters.
constexpr char kLines[] =
    "152=A title much longer than thirty-one characters\r\n"
    "1337=first\r\n"
    "1337=second\n"
    "52838=It=em\r\n"
    "52838=later\r\n"
    "  1336=spaced key\r\n"
    "1495=\r\n"
    "OK=not a key\r\n"
    "no equals sign\r\n"
    "-5=negative\r\n"
    "52839=Info";

std::string Write(const std::string& name, const std::string& bytes) {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string path = temp + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string Utf16(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (const wchar_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  return bytes;
}

std::wstring Heading(HWND list, int column) {
  const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  wchar_t text[64] = {};
  HDITEMW item = {};
  item.mask = HDI_TEXT;
  item.pszText = text;
  item.cchTextMax = 64;
  SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
  return text;
}

std::wstring Caption(HWND control) {
  wchar_t text[64] = {};
  GetWindowTextW(control, text, 64);
  return text;
}

class LanguageFileLoad : public testing::TestWithParam<const char*> {
 protected:
  std::string MakeFile() {
    const std::string kind = GetParam();
    if (kind == "ansi") return Write("lang-ansi.txt", kLines);
    return Write("lang-utf16.txt", Utf16(std::wstring(kLines, kLines + sizeof kLines - 1)));
  }
};

TEST_P(LanguageFileLoad, AppliesItsLines) {
  test::PanelHost host(MakeFile());
  host.device().Store(0x2000, sim::Bytes(231, 0));
  host.Display();
  EXPECT_EQ(Heading(host.Control(kList), 0), L"It=em");  // the first line of an id, whole
  EXPECT_EQ(Heading(host.Control(kList), 1), L"Info");   // the last line, without a line end
  EXPECT_EQ(host.TreeTexts().at(kMaintenancePosition), L"A title much longer than thirty");

  host.ShowPage(kMaintenancePosition);
  EXPECT_EQ(host.Text(kAutoRestart), L"second");  // the last line of a control wins
  EXPECT_EQ(host.Text(kResetLabel), L"spaced key");
  EXPECT_EQ(host.Text(kReset), L"Reset");  // an empty value leaves the caption
}

INSTANTIATE_TEST_SUITE_P(Encodings, LanguageFileLoad, testing::Values("ansi", "utf16"));

// What the code page cannot hold comes out of a UTF-16LE file as "#".
TEST(LanguageFileTextLoad, CharactersOutsideTheCodePageBecomeHashes) {
  test::PanelHost host(Write("lang-tibetan.txt", Utf16(L"52838=a\x0F00z\r\n")));
  host.device().Store(0x2000, sim::Bytes(231, 0));
  host.Display();
  EXPECT_EQ(Heading(host.Control(kList), 0), L"a#z");
}

TEST(LanguageFileTextLoad, WithoutAFileTheBuiltInTextsServe) {
  test::PanelHost host(test::PanelHost::ExeDir() + "no-such-file.txt");
  host.device().Store(0x2000, sim::Bytes(231, 0));
  host.Display();
  EXPECT_EQ(Heading(host.Control(kList), 0), L"Item");
  EXPECT_EQ(host.ListRows(kList).at(5).at(0), L"Video Ouput Port");
  EXPECT_EQ(host.TreeTexts().at(1), L"");
  host.ShowPage(kMaintenancePosition);
  EXPECT_EQ(Caption(host.Control(kAutoRestart)), L"Auto Restart");
}

}  // namespace
