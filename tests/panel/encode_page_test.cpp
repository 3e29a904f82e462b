#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/panel/panel_host.h"
#include "tests/panel/record_bytes.h"

namespace {

constexpr int kEncodePage = 6;  // tree position
constexpr std::uint32_t kGetDeviceInfo = 0x2000;
constexpr std::uint32_t kGetOsd = 0x1100, kSetOsd = 0x1200;
constexpr std::uint32_t kGetEncode = 0x1700, kSetEncode = 0x1800;
constexpr int kChannel = 1030, kName = 1040;
constexpr int kMainResolution = 1032, kMainBitrateType = 1034, kMainBitrate = 1049;
constexpr int kMainFrameRate = 1033, kMainIFrame = 1060;
constexpr int kSubResolution = 1046, kSubBitrateType = 1381, kSubBitrate = 1048;
constexpr int kSubFrameRate = 1063, kSubIFrame = 1061;
constexpr int kShowTime = 2004, kShowTitle = 2005, kTitle = 2006;

using test::PutText;
using test::PutU16;

sim::Bytes DeviceInfo(std::uint8_t videoInputs) {
  sim::Bytes bytes(231);
  bytes[145] = videoInputs;
  return bytes;
}

// One stream entry, 76 bytes; the bytes the page does not interpret are marked.
struct Stream {
  std::uint8_t channel = 0;
  std::string name;
  std::uint8_t resolution = 1, bitrateType = 0, frameRate = 25;
  std::uint16_t iFrame = 50, bitrate = 1024;

  sim::Bytes Bytes() const {
    sim::Bytes bytes(76);
    bytes[0] = channel;
    PutText(bytes, 1, name);
    bytes[66] = resolution;
    bytes[67] = bitrateType;
    bytes[68] = frameRate;
    PutU16(bytes, 69, iFrame);
    bytes[71] = 0xA1;
    bytes[72] = 0xA2;
    PutU16(bytes, 73, bitrate);
    bytes[75] = 0xA3;
    return bytes;
  }
};

// One OSD entry, 81 bytes.
struct Osd {
  std::uint8_t channel = 0, showTime = 1;
  std::uint16_t timeX = 10, timeY = 20;
  std::uint8_t showTitle = 1;
  std::uint16_t titleX = 30, titleY = 40;
  std::string title;

  sim::Bytes Bytes() const {
    sim::Bytes bytes(81);
    bytes[0] = channel;
    bytes[1] = showTime;
    bytes[2] = 0xB1;
    bytes[3] = 0xB2;
    bytes[4] = 0xB3;
    PutU16(bytes, 5, timeX);
    PutU16(bytes, 7, timeY);
    bytes[9] = showTitle;
    bytes[10] = 0xB4;
    PutU16(bytes, 13, titleX);
    PutU16(bytes, 15, titleY);
    PutText(bytes, 17, title);
    return bytes;
  }
};

sim::Bytes Join(const sim::Bytes& a, const sim::Bytes& b) {
  sim::Bytes joined = a;
  joined.insert(joined.end(), b.begin(), b.end());
  return joined;
}

struct EncodePage : ::testing::Test {
  test::PanelHost host;
  Stream main[4], sub[4];
  Osd osd[4];

  EncodePage() {
    for (std::uint8_t ch = 0; ch < 4; ++ch) {
      main[ch] = {ch, "Camera " + std::to_string(ch + 1), 4, 1, 25, 50, 2048};
      sub[ch] = {ch, "", 1, 0, 12, 60, 256};
      osd[ch] = {ch, 1, 10, 20, 0, 30, 40, "Bus " + std::to_string(ch + 1)};
    }
  }

  sim::Bytes Streams() const {
    sim::Bytes bytes;
    for (const Stream& stream : main) bytes = Join(bytes, stream.Bytes());
    for (const Stream& stream : sub) bytes = Join(bytes, stream.Bytes());
    return bytes;
  }
  sim::Bytes OsdTable() const {
    sim::Bytes bytes;
    for (const Osd& entry : osd) bytes = Join(bytes, entry.Bytes());
    return bytes;
  }

  void Open(std::uint8_t videoInputs = 4) {
    host.device().Store(kGetDeviceInfo, DeviceInfo(videoInputs));
    // The request names the channel shown and the main stream; the answer holds all channels.
    for (std::uint8_t ch = 0; ch < 4; ++ch) host.device().Store(kGetEncode, Streams(), {ch, 0});
    host.device().Store(kGetOsd, OsdTable());
    host.Display();
    host.ShowPage(kEncodePage);
  }

  int Items(int id) const {
    return static_cast<int>(SendMessageW(host.Control(id), CB_GETCOUNT, 0, 0));
  }
};

TEST_F(EncodePage, ShowsEachChannelAndWritesTheOneShown) {
  main[1] = {1, "Rear door", 3, 0, 15, 30, 1500};
  sub[1] = {1, "", 0, 1, 10, 75, 128};
  osd[1] = {1, 0, 10, 20, 1, 30, 40, "Gate"};
  Open(6);
  EXPECT_EQ(Items(kChannel), 4);  // the records hold no more than four channels
  EXPECT_EQ(host.Text(kName), L"Camera 1");
  EXPECT_EQ(host.Selection(kMainResolution), 3);  // D1
  EXPECT_EQ(host.Selection(kMainBitrateType), 1);
  EXPECT_EQ(host.Selection(kMainFrameRate), 24);
  EXPECT_EQ(host.Text(kMainBitrate), L"2048");
  EXPECT_EQ(host.Text(kMainIFrame), L"50");
  EXPECT_EQ(host.Selection(kSubResolution), 1);
  EXPECT_EQ(host.Text(kSubBitrate), L"256");

  // Another channel comes from the same read; nothing is asked.
  host.device().ClearRequests();
  host.Choose(kChannel, 1);
  EXPECT_TRUE(host.device().Requests().empty());
  EXPECT_EQ(host.Text(kName), L"Rear door");
  EXPECT_EQ(host.Selection(kMainResolution), 2);  // Half D1
  EXPECT_EQ(host.Selection(kSubResolution), 0);
  EXPECT_EQ(host.Selection(kSubBitrateType), 1);
  EXPECT_EQ(host.Selection(kSubFrameRate), 9);
  EXPECT_EQ(host.Text(kSubIFrame), L"75");
  EXPECT_FALSE(host.Checked(kShowTime));
  EXPECT_TRUE(host.Checked(kShowTitle));
  EXPECT_EQ(host.Text(kTitle), L"Gate");

  host.Type(kName, L"Rear");
  host.Choose(kMainResolution, 3);
  host.Type(kMainBitrate, L"3000");
  host.Choose(kSubFrameRate, 29);
  host.Click(kShowTime);
  host.Type(kTitle, L"Depot");
  host.Set();

  Stream sentMain = {1, "Rear", 4, 0, 15, 30, 3000};
  Stream sentSub = {1, "", 0, 1, 30, 75, 128};
  EXPECT_EQ(host.device().LastSet(kSetEncode), Join(sentMain.Bytes(), sentSub.Bytes()));
  // The title's line follows the main resolution: D1 puts it at 558.
  Osd sentOsd = {1, 1, 10, 20, 1, 30, 558, "Depot"};
  EXPECT_EQ(host.device().LastSet(kSetOsd), sentOsd.Bytes());

  // Refresh asks with the channel shown.
  host.device().ClearRequests();
  host.Refresh();
  ASSERT_FALSE(host.device().Requests().empty());
  EXPECT_EQ(host.device().Requests()[0].code, kGetEncode);
  EXPECT_EQ(host.device().Requests()[0].payload, (sim::Bytes{1, 0}));
}

TEST_F(EncodePage, KeepsWhatTheListsCannotShow) {
  struct Case {
    Stream main, sub;
    std::uint8_t sentResolution;
  } cases[] = {
      // Code 2 has no item of its own: it shows as CIF and goes back as CIF.
      {{0, "A", 2, 0, 25, 50, 2048}, {0, "", 1, 0, 12, 60, 256}, 1},
      // Codes, types and rates without an item leave their list empty and are kept as read.
      {{0, "B", 9, 7, 0, 50, 2048}, {0, "", 5, 6, 31, 60, 256}, 9},
  };
  Open();
  for (const Case& c : cases) {
    main[0] = c.main;
    sub[0] = c.sub;
    host.device().Store(kGetEncode, Streams(), {0, 0});
    host.Refresh();
    host.Set();
    Stream sentMain = c.main;
    sentMain.resolution = c.sentResolution;
    EXPECT_EQ(host.device().LastSet(kSetEncode), Join(sentMain.Bytes(), c.sub.Bytes()))
        << c.main.name;
  }
}

TEST_F(EncodePage, RejectsOutOfRangeInputAndSendsNothing) {
  struct Case {
    int id;
    const wchar_t* typed;
    const wchar_t* reset;  // the edit's text after the rejection
    const wchar_t* message;
  } cases[] = {
      {kMainBitrate, L"31", L"1024", L"The bitrate must between 32 ~ 4000"},
      {kMainBitrate, L"4001", L"1024", L"The bitrate must between 32 ~ 4000"},
      {kMainBitrate, L"", L"1024", L"The bitrate must between 32 ~ 4000"},
      {kMainIFrame, L"0", L"25", L"The I-Frame Interval must between 1 ~ 149"},
      {kMainIFrame, L"150", L"25", L"The I-Frame Interval must between 1 ~ 149"},
      {kSubBitrate, L"9999", L"512", L"The bitrate must between 32 ~ 4000"},
      {kSubIFrame, L"", L"50", L"The I-Frame Interval must between 1 ~ 149"},
  };
  Open();
  for (const Case& c : cases) {
    host.device().ClearRequests();
    const std::size_t boxes = host.Boxes().size();
    host.Type(c.id, c.typed);
    host.Set();
    EXPECT_TRUE(host.device().Sets().empty()) << c.id << " " << std::wstring(c.typed).size();
    ASSERT_EQ(host.Boxes().size(), boxes + 1);
    EXPECT_EQ(host.Boxes().back(), c.message);
    EXPECT_EQ(host.Text(c.id), c.reset);
    host.Refresh();
  }

  // The edges pass.
  host.Type(kMainBitrate, L"32");
  host.Type(kSubBitrate, L"4000");
  host.Type(kMainIFrame, L"149");
  host.Type(kSubIFrame, L"1");
  host.Set();
  EXPECT_EQ(host.device().Sets().size(), 2u);
}

TEST_F(EncodePage, TheMainStreamMayNotBeSmallerThanTheSub) {
  Open();
  host.Choose(kMainResolution, 0);  // QCIF
  host.Choose(kSubResolution, 1);   // CIF
  host.Set();
  EXPECT_TRUE(host.device().Sets().empty());
  ASSERT_FALSE(host.Boxes().empty());
  EXPECT_EQ(
      host.Boxes().back(),
      L"The main streaming video resolution can not less than sub streaming video resolution");

  host.Choose(kMainResolution, 1);  // CIF with CIF passes
  host.Set();
  ASSERT_TRUE(host.device().LastSet(kSetEncode));
  EXPECT_EQ((*host.device().LastSet(kSetEncode))[66], 1);
  // The title's line for CIF.
  EXPECT_EQ((*host.device().LastSet(kSetOsd))[15], 270 & 0xFF);
  EXPECT_EQ((*host.device().LastSet(kSetOsd))[16], 270 >> 8);
}

TEST_F(EncodePage, WritesOnlyWhatWasRead) {
  host.device().Fail(kGetEncode, {0, 0});
  host.device().Store(kGetDeviceInfo, DeviceInfo(4));
  host.device().Store(kGetOsd, OsdTable());
  host.Display();
  host.ShowPage(kEncodePage);
  EXPECT_EQ(host.Text(kMainBitrate), L"0");
  for (const int id : {kMainBitrate, kSubBitrate}) host.Type(id, L"512");
  for (const int id : {kMainIFrame, kSubIFrame}) host.Type(id, L"25");
  host.Set();
  // The streams were never read: zeros must not go over the device's settings.
  EXPECT_FALSE(host.device().LastSet(kSetEncode));
  Osd sent = osd[0];
  sent.titleY = 126;  // QCIF, as the zeroed record says
  EXPECT_EQ(host.device().LastSet(kSetOsd), sent.Bytes());
  EXPECT_EQ(host.Boxes().size(), 1u);
}

TEST_F(EncodePage, TextsThatFillTheirFieldsSurviveASet) {
  main[0].name = std::string(65, 'N');  // no terminator
  osd[0].title = std::string(64, 'T');
  Open();
  host.Set();
  EXPECT_EQ(host.device().LastSet(kSetEncode), Join(main[0].Bytes(), sub[0].Bytes()));
  Osd sent = osd[0];
  sent.titleY = 558;
  EXPECT_EQ(host.device().LastSet(kSetOsd), sent.Bytes());
}

// Tab walks the controls in their order and passes over the hidden move buttons.
TEST_F(EncodePage, TabSkipsTheHiddenButtons) {
  Open();
  SetFocus(host.Control(kSubIFrame));
  std::vector<int> visited;
  for (int step = 0; step < 4; ++step) {
    EXPECT_TRUE(host.Offer({GetFocus(), WM_KEYDOWN, VK_TAB, 0}));
    visited.push_back(GetDlgCtrlID(GetFocus()));
  }
  EXPECT_EQ((std::vector<int>(visited.begin(), visited.begin() + 3)),
            (std::vector<int>{kShowTime, kShowTitle, kTitle}));
  EXPECT_NE(GetParent(GetFocus()), host.page());  // out of the page after its last control
}

}  // namespace
