// The datagrams of the directory server: answers to a login, with a redirect's addresses, the
// notices that it sends of its own accord, and the answers to a server lookup.
#include "core/net/server_list.h"
#include "core/net/transaction.h"
#include "platform/login/login_wire.h"
#include "tests/fuzz/fuzz.h"

namespace {

using namespace sim;

constexpr std::uint8_t kLoginType = 1;
constexpr std::uint16_t kLoginAnswer = 2;
constexpr std::uint8_t kRedirect = 8;

void CheckAddresses(const core::ServerAddrRecord& server) {
  // The list is built without a preferred address and with one, and in both cases it must hold one
  // to three hosts, whatever the record contains.
  for (const std::string_view preferred : {"", "10.0.0.1"}) {
    const auto hosts = core::BuildServerList(server, preferred);
    fuzz::Check(!hosts.empty() && hosts.size() <= 3, "the addresses of a server");
  }
}

void CheckLoginReply(const Bytes& datagram) {
  const auto reply = platform::ParseLoginReply(datagram);
  if (!reply) return;
  // The size comes first because the checks below read fixed offsets in the head, and because a
  // shorter datagram must not have been accepted at all.
  fuzz::Check(datagram.size() >= kHeaderSize && datagram[5] == kLoginType &&
                  U16At(datagram, 6) == kLoginAnswer,
              "a login answer of another command");
  // The text has to be shorter than its field by at least one byte, which leaves room for the
  // terminating zero.
  fuzz::Check(reply->session.view().size() < KELPRA_SESSION_SIZE, "the session has no terminator");
  // This holds both ways: an accepted answer with result 8 must carry a redirect, and one with
  // another result must not.
  fuzz::Check(reply->redirect.has_value() == (datagram[4] == kRedirect), "a redirect not told");
  if (reply->redirect) CheckAddresses(*reply->redirect);
}

// A datagram may be longer than the answer that it holds.
void CheckLookupReply(const Bytes& datagram) {
  const auto reply = core::ParseReplyDatagram(datagram, core::kLookupCommand);
  if (!reply) return;
  // The length at offset 8 includes the head, so a value of kHeaderSize + 4 means a body of four
  // bytes, and whatever follows those is left out.
  fuzz::Check(reply->body == Slice(datagram, kHeaderSize, U32At(datagram, 8) - kHeaderSize),
              "the body of a lookup's answer");
  if (const auto server = core::ReadRecord<core::ServerAddrRecord>(reply->body)) {
    CheckAddresses(*server);
  }
}

void CheckNotice(const Bytes& datagram) {
  const auto notice = platform::ParseNotice(datagram);
  if (!notice || !notice->answer) return;
  fuzz::Check(notice->answer->totalLength == kHeaderSize, "an answer with a body");
  // An answer's code is the notice's command plus one, so 13 is answered with 14. The cast makes
  // 0xFFFF wrap to 0, where the plain int sum would be 65536.
  fuzz::Check(notice->answer->code == static_cast<std::uint16_t>(U16At(datagram, 6) + 1),
              "an answer to another notice");
}

}  // namespace

std::vector<Bytes> fuzz::Seeds() {
  const Bytes accepted = Join({Zeros(4), Text("SESSION", 40)});
  // A redirect is an accepted answer with the server's address appended, sent below with result 8.
  const Bytes redirect =
      Join({accepted, Encode(ServerAddress{.ip = "1.2.3.4", .port = 6605, .host = "example.net"})});
  return {
      Encode(Packet{.type = kLoginType, .command = kLoginAnswer, .body = accepted}),
      Encode(Packet{.type = kLoginType, .command = kLoginAnswer, .body = redirect, .result = 8}),
      Encode(Packet{.type = kLoginType, .command = 13}),
      Encode(Packet{.type = kLoginType, .command = 6}),
      Encode(Packet{.type = 3, .command = 2, .body = Encode(ServerAddress{.ip = "1.2.3.4"})}),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes datagram(data, data + size);
  // Each parser gets every datagram, including those meant for the others, and must either refuse
  // it or return something that passes its checks.
  CheckLoginReply(datagram);
  CheckNotice(datagram);
  CheckLookupReply(datagram);
  return 0;
}
