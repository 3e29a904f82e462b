#include <gtest/gtest.h>

#include <string>

#include "panel_host.h"

namespace {

constexpr int kList = 1003;

sim::Bytes Text(const std::string& text, std::size_t width) {
  sim::Bytes field(width, 0);
  std::copy(text.begin(), text.begin() + std::min(text.size(), width), field.begin());
  return field;
}

// The 231-byte device information, field by field.
sim::Bytes DeviceInfo(const std::string& serial) {
  sim::Bytes info = Text("Bus 42", 56);
  for (const auto& field : {Text(serial, 16), Text("HW2", 32), Text("V3.4", 41)}) {
    info.insert(info.end(), field.begin(), field.end());
  }
  info.insert(info.end(), {4, 1, 2, 1, 8, 3});  // video in, out, audio in, out, alarm in, out
  info.insert(info.end(), 76, 0xEE);
  info.insert(info.end(), {2, 0, 1, 2});  // language, standard, SD cards, hard disks
  return info;
}

TEST(SystemInformation, ListsTheDeviceAsRead) {
  test::PanelHost host;
  host.device().Store(0x2000, DeviceInfo("SN0123456789ABCD"));  // fills its 16 bytes
  host.Display();
  const auto rows = host.ListRows(kList);
  ASSERT_EQ(rows.size(), 12u);
  const std::vector<std::vector<std::wstring>> expected = {{L"Device Name", L"Bus 42"},
                                                           {L"Serial No.", L"SN0123456789ABCD"},
                                                           {L"Software Version", L"V3.4"},
                                                           {L"Hardware Version", L"HW2"},
                                                           {L"Video Input Port", L"4"},
                                                           {L"Video Ouput Port", L"1"},
                                                           {L"Audio Inout Port", L"2"},
                                                           {L"Audio Output Port", L"1"},
                                                           {L"Alarm Input Port", L"8"},
                                                           {L"Alarm Output Port", L"3"},
                                                           {L"SD Card", L"1"},
                                                           {L"HD", L"2"}};
  EXPECT_EQ(rows, expected);
}

}  // namespace
