#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/panel/panel_host.h"
#include "tests/panel/record_bytes.h"

namespace {

constexpr int kNetworkPage = 3;  // tree position
constexpr std::uint32_t kGetNetwork = 0x0500, kSetNetwork = 0x0600;
constexpr std::uint32_t kGetNtp = 0x0F00, kSetNtp = 0x1000;
constexpr std::uint32_t kGetEmail = 0x1300, kSetEmail = 0x1400;
constexpr int kStaticIp = 1066, kIp = 1067, kMask = 1068, kGateway = 1069, kDns1 = 1072,
              kDns2 = 1073, kHttpPort = 1076, kMac = 1501, kNtpEnable = 1120, kNtpServer = 1118,
              kSmtpPort = 1110, kSmtpServer = 1109;
constexpr wchar_t kBadPort[] = L"Please input a correct port number (1 ~ 65535)";

using test::PutText;
using test::PutU16;
using test::PutU32;

// The wired network record, 220 bytes; the bytes the page has no control for carry a pattern.
sim::Bytes Network(std::string_view ip, std::string_view gateway, std::uint16_t port) {
  sim::Bytes bytes(220);
  PutText(bytes, 0, "00:1A:2B:3C:4D:5E-ETH0-X");  // fills all 24 bytes, no terminator
  PutText(bytes, 24, ip);
  PutText(bytes, 40, "255.255.255.0");
  PutText(bytes, 56, gateway);
  for (std::size_t i = 72; i < 88; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  bytes[88] = 0;  // DHCP, as the device may report
  for (std::size_t i = 89; i < 182; ++i) bytes[i] = static_cast<std::uint8_t>(0x100 - i);
  PutText(bytes, 182, "8.8.8.8");
  // second DNS left empty
  for (std::size_t i = 214; i < 218; ++i) bytes[i] = 0xEE;
  PutU16(bytes, 218, port);
  return bytes;
}

sim::Bytes Ntp(std::uint8_t enabled, std::string_view server) {
  sim::Bytes bytes(84);
  bytes[0] = enabled;
  bytes[1] = 0x11;
  bytes[2] = 0x22;
  PutText(bytes, 3, server);
  return bytes;
}

sim::Bytes Email(std::uint32_t port) {
  sim::Bytes bytes(456);
  bytes[0] = 1;
  PutText(bytes, 4, "smtp.example.net");
  PutU32(bytes, 68, port);
  PutText(bytes, 72, "fleet");
  PutText(bytes, 136, "s3cret");
  PutText(bytes, 168, "mdvr@example.net");
  PutText(bytes, 200, "Alarm");
  PutText(bytes, 264, "ops@example.net");
  PutText(bytes, 328, "night@example.net");
  return bytes;
}

std::uint32_t Address(const test::PanelHost& host, int id) {
  DWORD address = 0;
  SendMessageW(host.Control(id), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
  return address;
}

std::vector<std::uint32_t> SetCodes(const sim::PanelDevice& device) {
  std::vector<std::uint32_t> codes;
  for (const auto& request : device.Sets()) codes.push_back(request.code);
  return codes;
}

struct NetworkPage : ::testing::Test {
  test::PanelHost host;

  void Open(const sim::Bytes& network, const sim::Bytes& email = Email(25)) {
    host.device().Store(kGetNetwork, network);
    host.device().Store(kGetEmail, email);
    host.device().Store(kGetNtp, Ntp(1, "pool.ntp.org"));
    host.Display();
    host.ShowPage(kNetworkPage);
  }
};

TEST_F(NetworkPage, ShowsTheRecordsAndSendsTheEditsInOrder) {
  Open(Network("192.168.1.20", "192.168.1.1", 80));
  EXPECT_TRUE(host.Checked(kStaticIp));
  EXPECT_EQ(Address(host, kIp), 0xC0A80114u);
  EXPECT_EQ(Address(host, kMask), 0xFFFFFF00u);
  EXPECT_EQ(Address(host, kDns1), 0x08080808u);
  EXPECT_EQ(host.Text(kHttpPort), L"80");
  EXPECT_EQ(host.Text(kMac), L"00:1A:2B:3C:4D:5E-ETH0-X");
  EXPECT_TRUE(host.Checked(kNtpEnable));
  EXPECT_EQ(host.Text(kNtpServer), L"pool.ntp.org");

  host.SetAddress(kIp, 0x0A000005);
  host.Type(kHttpPort, L"8080");
  host.Click(kNtpEnable);
  EXPECT_FALSE(IsWindowEnabled(host.Control(kNtpServer)));
  host.Set();

  EXPECT_EQ(SetCodes(host.device()), (std::vector<std::uint32_t>{kSetNetwork, kSetNtp, kSetEmail}));
  // The new address as "%d.%d.%d.%d", a static address, the new port; the MAC text that fills
  // its field, the empty second DNS and every byte without a control go back as read.
  sim::Bytes network = Network("10.0.0.5", "192.168.1.1", 8080);
  network[88] = 1;
  EXPECT_EQ(host.device().LastSet(kSetNetwork), network);
  EXPECT_EQ(host.device().LastSet(kSetNtp), Ntp(0, "pool.ntp.org"));
  EXPECT_EQ(host.device().LastSet(kSetEmail), Email(25));
  EXPECT_TRUE(host.Boxes().empty());
}

// An address text that does not convert shows as 255.255.255.255 and, left alone, goes back as
// the device wrote it.
TEST_F(NetworkPage, KeepsAnAddressTextThatDoesNotConvert) {
  Open(Network("192.168.1.20", "gw.local", 80));
  EXPECT_EQ(Address(host, kGateway), 0xFFFFFFFFu);
  host.Set();
  sim::Bytes network = Network("192.168.1.20", "gw.local", 80);
  network[88] = 1;
  EXPECT_EQ(host.device().LastSet(kSetNetwork), network);
}

TEST_F(NetworkPage, ChecksTheHttpPort) {
  Open(Network("192.168.1.20", "192.168.1.1", 80));
  const struct {
    const wchar_t* typed;
    bool accepted;
    std::uint16_t stored;
  } cases[] = {{L"65535", true, 65535},
               {L"65536", false, 0},
               {L"0", true, 0},
               {L"", true, 0},
               {L"99999", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "port \"" << std::string(c.typed, c.typed + wcslen(c.typed)) << '"');
    host.device().ClearRequests();
    const std::size_t boxes = host.Boxes().size();
    host.Type(kHttpPort, c.typed);
    host.Set();
    if (c.accepted) {
      EXPECT_EQ(SetCodes(host.device()),
                (std::vector<std::uint32_t>{kSetNetwork, kSetNtp, kSetEmail}));
      const auto sent = host.device().LastSet(kSetNetwork);
      ASSERT_TRUE(sent);
      EXPECT_EQ(test::GetLittle(*sent, 218, 2), c.stored);
      EXPECT_EQ(host.Boxes().size(), boxes);
    } else {
      // The mail is not the network's: it still goes.
      EXPECT_EQ(SetCodes(host.device()), (std::vector<std::uint32_t>{kSetEmail}));
      ASSERT_EQ(host.Boxes().size(), boxes + 1);
      EXPECT_EQ(host.Boxes().back(), kBadPort);
    }
  }
}

// The mail's controls are hidden; a bad port there still withholds the mail alone, and with the
// HTTP port bad too, nothing goes and the user is told twice.
TEST_F(NetworkPage, ChecksTheHiddenMailPort) {
  Open(Network("192.168.1.20", "192.168.1.1", 80), Email(70000));
  EXPECT_FALSE(IsWindowVisible(host.Control(kSmtpServer)));
  EXPECT_EQ(host.Text(kSmtpPort), L"70000");
  host.Set();
  EXPECT_EQ(SetCodes(host.device()), (std::vector<std::uint32_t>{kSetNetwork, kSetNtp}));
  EXPECT_EQ(host.Boxes(), (std::vector<std::wstring>{kBadPort}));

  host.device().ClearRequests();
  host.Type(kHttpPort, L"70000");
  host.Set();
  EXPECT_TRUE(host.device().Sets().empty());
  EXPECT_EQ(host.Boxes(), (std::vector<std::wstring>{kBadPort, kBadPort, kBadPort}));
}

// A mail record that was never read is not written over the device's, and nobody is asked to
// refresh for a block they cannot see; the other two records still go.
TEST_F(NetworkPage, WithholdsAnUnreadMailRecordSilently) {
  host.device().Fail(kGetEmail);
  host.device().Store(kGetNetwork, Network("192.168.1.20", "192.168.1.1", 80));
  host.device().Store(kGetNtp, Ntp(1, "pool.ntp.org"));
  host.Display();
  host.ShowPage(kNetworkPage);
  host.Set();
  EXPECT_EQ(SetCodes(host.device()), (std::vector<std::uint32_t>{kSetNetwork, kSetNtp}));
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(NetworkPage, RefreshDiscardsUnsentEdits) {
  Open(Network("192.168.1.20", "192.168.1.1", 80));
  host.Type(kHttpPort, L"8080");
  host.SetAddress(kIp, 0x0A000005);
  host.device().Store(kGetNetwork, Network("192.168.1.30", "192.168.1.1", 81));
  host.Refresh();
  EXPECT_EQ(host.Text(kHttpPort), L"81");
  EXPECT_EQ(Address(host, kIp), 0xC0A8011Eu);
}

// Tab walks the visible controls in their order and never into the hidden mail block.
TEST_F(NetworkPage, TabWalksTheVisibleControls) {
  Open(Network("192.168.1.20", "192.168.1.1", 80));
  SetForegroundWindow(host.host());
  SetFocus(host.Control(kHttpPort));
  std::vector<int> visited;
  for (int step = 0; step < 3; ++step) {
    MSG tab = {GetFocus(), WM_KEYDOWN, VK_TAB, 0};
    EXPECT_TRUE(host.Offer(tab));
    visited.push_back(GetDlgCtrlID(GetFocus()));
  }
  EXPECT_EQ(visited, (std::vector<int>{kMac, kNtpEnable, kNtpServer}));
  MSG tab = {GetFocus(), WM_KEYDOWN, VK_TAB, 0};
  host.Offer(tab);
  EXPECT_TRUE(IsWindowVisible(GetFocus()));
  EXPECT_NE(GetParent(GetFocus()), host.page());
}

}  // namespace
