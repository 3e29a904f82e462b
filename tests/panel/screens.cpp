// Shows every page of the panel's tree, filled from a sample device, and writes a screenshot of
// each: panel_screens [language file] [folder]. The files are named <position>-<language>.png.
#include <windows.h>

#include <cstdio>
#include <string>

#include "panel_host.h"

namespace {

constexpr int kPages = 13;
constexpr int kImport = 1331;  // on the last page

// A device with a name and equipment; the other records are left to the pages' defaults.
void Fill(sim::PanelDevice& device) {
  sim::Bytes info(231, 0);
  const std::string name = "Bus 42 front";
  const std::string serial = "SN0123456789ABCD";
  const std::string hardware = "HW 2.1";
  const std::string software = "V3.4.17 build 2026-11-02";
  std::copy(name.begin(), name.end(), info.begin());
  std::copy(serial.begin(), serial.end(), info.begin() + 56);
  std::copy(hardware.begin(), hardware.end(), info.begin() + 72);
  std::copy(software.begin(), software.end(), info.begin() + 104);
  const std::uint8_t counts[] = {4, 1, 4, 1, 4, 2};
  std::copy(std::begin(counts), std::end(counts), info.begin() + 145);
  info[227] = 2;
  info[229] = 1;
  info[230] = 1;
  device.Store(0x2000, info);
  device.Store(0x1B00, {0x01, 0x03, 0, 0, 0, 0x20, 0x1C, 0, 0});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string language = argc > 1 ? argv[1] : "English.txt";
  const std::string folder = argc > 2 ? std::string(argv[2]) + "\\" : "";
  const std::string tag = language.substr(0, language.find('.'));
  test::PanelHost host(language);
  Fill(host.device());
  host.Display();
  // How big the pages' dialog units are here, for laying out templates.
  RECT units = {0, 0, 100, 100};
  MapDialogRect(host.page(), &units);
  RECT area = {};
  GetClientRect(host.page(), &area);
  std::printf("100 x 100 dialog units are %ld x %ld pixels; a page has %ld x %ld\n", units.right,
              units.bottom, area.right, area.bottom);
  for (int position = 1; position <= kPages; ++position) {
    if (!host.ShowPage(position)) continue;
    const std::string path = folder + std::to_string(position) + "-" + tag + ".png";
    host.Screenshot(path);
    std::printf("%s\n", path.c_str());
  }
  // The file dialog of the maintenance page, with its row of recent folders.
  const std::string dialog = folder + "filedialog-" + tag + ".png";
  host.Answer([&](HWND window) {
    test::PanelHost::Screenshot(window, dialog);
    test::PanelHost::Press(IDCANCEL)(window);
  });
  SendMessageW(host.Control(kImport), BM_CLICK, 0, 0);
  std::printf("%s\n", dialog.c_str());
  return 0;
}
