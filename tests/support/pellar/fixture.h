#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>

#include "pellar.h"
#include "tests/support/gate.h"
#include "tests/support/pellar/sockets.h"

namespace test {

// One connection of the pool. It records its callbacks, and checks that they never overlap and that
// none follows "freed".
class Link {
 public:
  using Events = std::vector<std::string>;

  explicit Link(int(CLIENT_CALL* open)(ClientHandle*)) {
    EXPECT_EQ(open(&handle), 0);
    PELLAR_SetConnRecvDataCB(handle, this, OnReceived);
    PELLAR_SetConnSendCompleteCB(handle, this, OnSent);
    PELLAR_SetConnDisConnectCB(handle, this, OnDisconnected);
    PELLAR_SetConnFreeConnectCB(handle, this, OnFreed);
  }

  // With an address as a datagram, else on the stream.
  bool Send(const sim::Bytes& bytes, std::optional<sockaddr_in> to = {}) const {
    NetIOBuffer buffer{};
    PELLAR_GetNetIOBuffer(&buffer);
    std::ranges::copy(bytes, buffer.data);
    buffer.length = static_cast<std::uint16_t>(bytes.size());
    const int result =
        to ? PELLAR_SendUdpData(handle, &buffer, &*to) : PELLAR_SendTcpData(handle, &buffer);
    if (result != 0) PELLAR_FreeNetIOBuffer(&buffer);
    return result == 0;
  }

  // All that was received, once that is so many bytes.
  sim::Bytes AwaitStream(std::size_t size) const {
    Eventually([&] { return receivedSize_ >= size; });
    sim::Bytes stream;
    for (const sim::Bytes& delivery : received.All()) sim::Append(stream, delivery);
    return stream;
  }

  ClientHandle handle = 0;
  std::function<void()> onReceived = [] {};
  std::function<void()> onDisconnected = [] {};
  std::unique_ptr<sim::Connection> server;
  sim::Journal<sim::Bytes> received;
  sim::Journal<std::size_t> sent;
  sim::Journal<std::string> events;

 private:
  template <class Body>
  static int InCallback(void* context, Body body) {
    Link& self = *static_cast<Link*>(context);
    EXPECT_FALSE(self.inCallback_.exchange(true) || self.freed_);
    body(self);
    self.inCallback_ = false;
    return 0;
  }

  static int CLIENT_CALL OnReceived(NetIOBuffer* buffer, std::uint32_t, void* context) {
    return InCallback(context, [&](Link& self) {
      self.onReceived();
      self.received.Add({buffer->data, buffer->data + buffer->length});
      self.receivedSize_ += buffer->length;
    });
  }
  static int CLIENT_CALL OnSent(NetIOBuffer* buffer, std::uint32_t, void* context) {
    return InCallback(context, [&](Link& self) { self.sent.Add(buffer->length); });
  }
  static void CLIENT_CALL OnDisconnected(void* context) {
    InCallback(context, [](Link& self) {
      self.onDisconnected();
      self.events.Add("disconnected");
    });
  }
  static void CLIENT_CALL OnFreed(void* context) {
    InCallback(context, [](Link& self) {
      self.freed_ = true;
      self.events.Add("freed");
    });
  }

  std::atomic<std::size_t> receivedSize_ = 0;
  std::atomic<bool> inCallback_ = false;
  std::atomic<bool> freed_ = false;
};

// A running pool, and links that outlive it.
class PellarFixture : public testing::Test {
 protected:
  PellarFixture() {
    PELLAR_Initialize();
    EXPECT_EQ(PELLAR_StartPellar(128, 2000), 0);
  }
  void TearDown() override {
    gate_.Open();
    for (Link& link : links_) link.server.reset();
    PELLAR_UnInitialize();
  }

  Link& OpenUdp() { return links_.emplace_back(PELLAR_OpenUdpListen); }

  // `prepare` sets what the link's callbacks do, before any can come.
  Link& Connect(const std::function<void(Link&)>& prepare = [](Link&) {}) {
    Link& link = links_.emplace_back(PELLAR_OpenConnect);
    prepare(link);
    SocketPair sockets(listener_);
    link.server = std::move(sockets.server);
    EXPECT_EQ(PELLAR_BindTcpConn(link.handle, sockets.client.Release()), 0);
    return link;
  }

  // A link that stands in its data callback until the gate opens.
  Link& ConnectAndHold() {
    Link& link = Connect([this](Link& slow) { slow.onReceived = [this] { gate_.Pass(); }; });
    link.server->Send(sim::Text("hold"));
    EXPECT_TRUE(gate_.AwaitArrival());
    return link;
  }

  // Has the link send to the UDP server, and returns where that came from.
  sim::Peer Introduce(const Link& link) {
    EXPECT_TRUE(link.Send(sim::Text("request"), LoopbackAddress(udpServer_.Port())));
    sim::Peer peer;
    EXPECT_EQ(AwaitDatagram(udpServer_, peer), sim::Text("request"));
    return peer;
  }

  const sim::Socket listener_ = sim::Socket::Listen("127.0.0.1", 0);
  const sim::Socket udpServer_ = sim::Socket::BindUdp("127.0.0.1");
  Gate gate_;
  std::list<Link> links_;
};

}  // namespace test
