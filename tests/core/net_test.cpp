#include <gtest/gtest.h>

#include "core/net/server_list.h"
#include "core/net/transaction.h"
#include "sim/server.h"

namespace {

using namespace sim;

constexpr Route kRoute{2, 13};
const core::CmdRequest kRequest{{core::CmdType::kDevice, 13}};

Bytes AnswerClaiming(std::uint32_t totalLength, const Bytes& body) {
  const Bytes answer = Encode(Packet{.type = 2, .command = 14, .body = body, .result = 3});
  return Join({Slice(answer, 0, 8), U32(totalLength), Slice(answer, 12)});
}

TEST(ServerList, OrdersTheAddresses) {
  using Hosts = std::vector<std::string>;
  const std::string full(32, '9');
  const struct {
    ServerAddress record;
    const char* preferred;
    Hosts expected;
  } cases[] = {
      {{"a", 1, "", "a"}, "x", {"a"}},
      {{"a", 1, "a", ""}, "x", {"a", ""}},
      {{"a", 1, "b", "c"}, "a", {"a", "b", "c"}},
      {{"a", 1, "b", "c"}, "c", {"c", "a", "b"}},
      {{"a", 1, "b", "b"}, "b", {"b", "a", "b"}},
      {{full, 1, "b", "c"}, "C", {full, "b", "c"}},
  };
  for (const auto& c : cases) {
    const auto record = core::ReadRecord<core::ServerAddrRecord>(Encode(c.record));
    EXPECT_EQ(core::BuildServerList(*record, c.preferred), c.expected);
  }
}

TEST(Transaction, BelievesALengthOnlyAsFarAsBytesArrive) {
  const struct {
    const char* name;
    Bytes answer;
    std::optional<Bytes> body;
  } cases[] = {
      {"empty body", AnswerClaiming(48, {}), Bytes{}},
      {"more than claimed", AnswerClaiming(51, Text("abcdef")), Text("abc")},
      {"less than claimed", AnswerClaiming(55, Text("abcdef"))},
      {"absurd claim", AnswerClaiming(0xFFFFFFFF, Text("abcdef"))},
      {"claim below the header", AnswerClaiming(47, Text("abcdef"))},
      {"cut header", Slice(AnswerClaiming(48, {}), 0, 47)},
      {"other command", Encode(Packet{2, 15})},
      {"other type", Encode(Packet{6, 14})},
  };
  Server server;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.OnDatagram(
        kRoute, [c, &server](const Packet&, const Peer& peer) { server.SendTo(peer, c.answer); });
    server.OnRequest(kRoute, [c](const Packet&, Connection& connection) {
      connection.SendInPieces(c.answer, 25);
      connection.Close();
    });
    for (const auto transact : {core::UdpTransactNew, core::TcpTransactHost}) {
      const auto reply = transact({server.address(), server.port()}, kRequest, nullptr);
      EXPECT_EQ(reply ? std::optional(reply->body) : std::nullopt, c.body);
      EXPECT_TRUE(!reply || reply->result == 3);
    }
  }
}

TEST(Transaction, CarriesBodiesLargerThanTheSocketBuffers) {
  Server server;
  server.OnRequest(kRoute, [](const Packet& request, Connection& connection) {
    connection.Send(Answer(request, 0, request.body));
  });
  const Bytes body = Noise(3'000'000);
  const os::Event stop;
  const auto reply =
      core::TcpTransactHost({server.address(), server.port()}, {kRequest.command, "", body}, &stop);
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->body == body);
}

TEST(Sockets, FailWithoutASignalOnARefusedOrBrokenConnection) {
  Server server;
  const core::HostPort address{server.address(), server.port()};
  const os::Socket socket = core::NetConnectHost(address, core::kConnectMs, nullptr);
  ASSERT_TRUE(socket);
  server.Stop();
  while (core::NetSendAll(socket, Zeros(1000), 1000, nullptr)) continue;
  EXPECT_FALSE(core::NetSendAll(socket, Zeros(1000), 1000, nullptr));

  EXPECT_FALSE(core::NetConnectHost(address, core::kConnectMs, nullptr));
  EXPECT_FALSE(os::NetResolveHost(""));
  EXPECT_FALSE(os::NetResolveHost("0.0.0.0"));
}

}  // namespace
