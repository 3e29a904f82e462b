#include "tests/support/pellar/fixture.h"

namespace test {
namespace {

using namespace sim;
using Events = Link::Events;
using Pellar = PellarFixture;
using PellarLoad = PellarFixture;

// Sends until the system's buffers and the queue stay full; returns how many pieces were taken.
int SendUntilFull(const Link& link, const Bytes& piece) {
  int taken = 0;
  int refusedInARow = 0;
  EXPECT_TRUE(Eventually([&] {
    for (; link.Send(piece); ++taken) refusedInARow = 0;
    return ++refusedInARow > 30;
  }));
  return taken;
}

TEST_F(Pellar, DeliversTheStreamInOrderAndThenTheDisconnect) {
  Link& link = Connect([](Link& closing) {
    closing.onDisconnected = [&closing] {
      EXPECT_FALSE(closing.Send(Text("late")));
      EXPECT_EQ(PELLAR_StopPellar(), 1);
      EXPECT_EQ(PELLAR_CloseTcpConn(closing.handle), 0);
    };
  });
  const Bytes stream = Noise(1 << 20);
  link.server->Send(stream);
  link.server.reset();
  EXPECT_EQ(link.events.Await(2), (Events{"disconnected", "freed"}));
  EXPECT_TRUE(link.AwaitStream(0) == stream);
}

TEST_F(Pellar, AResetIsADisconnectAndSendingIntoItIsHarmless) {
  Link& link = ConnectAndHold();
  link.server->Reset();
  link.server->Finish();
  for (int send = 0; send < 10; ++send) link.Send(Text("unheard"));
  gate_.Open();
  EXPECT_EQ(link.events.Await(1), Events{"disconnected"});
  EXPECT_EQ(PELLAR_CloseTcpConn(link.handle), 0);
  EXPECT_EQ(link.events.Await(2), (Events{"disconnected", "freed"}));
}

TEST_F(Pellar, BuffersAreZeroedAndEachSendIsReported) {
  Link& link = Connect();
  for (std::size_t send = 1; send <= 3; ++send) {
    NetIOBuffer buffer{};
    ASSERT_EQ(PELLAR_GetNetIOBuffer(&buffer), 0);
    ASSERT_GE(buffer.capacity, 5 * 2072);
    EXPECT_EQ(std::count(buffer.data, buffer.data + buffer.capacity, 0), buffer.capacity);
    std::fill_n(buffer.data, buffer.capacity, 7);
    buffer.length = static_cast<std::uint16_t>(send);
    EXPECT_EQ(PELLAR_SendTcpData(link.handle, &buffer), 0);
  }
  EXPECT_EQ(link.server->Read(6), Bytes(6, 7));
  EXPECT_EQ(link.sent.Await(3), (std::vector<std::size_t>{1, 2, 3}));
}

TEST_F(Pellar, ClosingSendsWhatIsQueuedAlthoughInputIsUnread) {
  Link& link = ConnectAndHold();
  link.server->Send(Text("unread"));
  const Bytes list = Noise(65535);
  for (std::size_t at = 0; at < list.size(); at += PELLAR_BUFFER_SIZE) {
    EXPECT_TRUE(link.Send(Slice(list, at, PELLAR_BUFFER_SIZE)));
  }
  EXPECT_EQ(PELLAR_CloseTcpConn(link.handle), 0);
  EXPECT_TRUE(link.server->Read(list.size()) == list);
  EXPECT_FALSE(link.server->Read(1));

  EXPECT_EQ(link.events.Count(), 0u) << "the data callback is still running";
  gate_.Open();
  EXPECT_EQ(link.events.Await(1), Events{"freed"});
  EXPECT_EQ(link.received.All(), std::vector<Bytes>{Text("hold")});
}

TEST_F(Pellar, AFullQueueRefusesSendsAndLosesNoneThatItTook) {
  Link& link = Connect();
  const Bytes piece = Noise(PELLAR_BUFFER_SIZE);
  const int taken = SendUntilFull(link, piece);
  for (int index = 0; index < taken; ++index) ASSERT_TRUE(link.server->Read(piece.size()) == piece);
  link.sent.Await(taken);
  EXPECT_TRUE(link.Send(Text("more")));
  EXPECT_EQ(link.server->Read(4), Text("more"));
}

TEST_F(Pellar, APeerThatNeverReadsCannotHoldTheCloseBack) {
  Link& link = Connect();
  SendUntilFull(link, Zeros(PELLAR_BUFFER_SIZE));
  EXPECT_EQ(PELLAR_CloseTcpConn(link.handle), 0);
  EXPECT_EQ(link.events.Await(1), Events{"freed"});
}

TEST_F(Pellar, SlowCallbacksDoNotStopTheOtherConnections) {
  Gate gates[3];
  for (Gate& gate : gates) {
    Connect([&](Link& slow) { slow.onReceived = [&] { gate.Pass(); }; }).server->Send(Text("x"));
    EXPECT_TRUE(gate.AwaitArrival());
  }
  Link& other = Connect();
  other.server->Send(Text("through"));
  EXPECT_EQ(other.AwaitStream(7), Text("through"));
  for (Gate& gate : gates) {
    EXPECT_FALSE(gate.WasLeft());
    gate.Open();
  }
  PELLAR_StopPellar();
}

TEST_F(Pellar, StoppingFreesEveryConnectionAndItsHandleStaysStale) {
  ConnectAndHold();
  Introduce(OpenUdp());
  links_.emplace_back(PELLAR_OpenConnect);
  EXPECT_TRUE(gate_.IsWaitedForBy([] { EXPECT_EQ(PELLAR_StopPellar(), 0); }));

  const auto expectStale = [](const Link& link) {
    EXPECT_EQ(link.events.All(), Events{"freed"});
    EXPECT_FALSE(link.Send(Text("x")));
    EXPECT_FALSE(link.Send(Text("x"), LoopbackAddress(9)));
    EXPECT_EQ(PELLAR_SetConnRecvDataCB(link.handle, nullptr, nullptr), 1);
    EXPECT_EQ(PELLAR_CloseConnect(link.handle), 1);
  };
  std::ranges::for_each(links_, expectStale);
  ClientHandle handle = 1;
  EXPECT_EQ(PELLAR_OpenConnect(&handle), 1);
  EXPECT_EQ(handle, 0);

  ASSERT_EQ(PELLAR_StartPellar(128, 2000), 0);
  for (int open = 0; open < 3; ++open) EXPECT_EQ(PELLAR_OpenUdpListen(&handle), 0);
  std::ranges::for_each(links_, expectStale);
  EXPECT_EQ(PELLAR_CloseConnect(0), 1);
}

TEST_F(Pellar, ASocketThatIsNotBoundStaysTheCallers) {
  SocketPair sockets(listener_);
  EXPECT_EQ(PELLAR_BindTcpConn(Connect().handle, sockets.client.Native()), 1);
  EXPECT_EQ(PELLAR_BindTcpConn(OpenUdp().handle, sockets.client.Native()), 1);
  links_.front().server.reset();
  PELLAR_StopPellar();
  os::NetSend(sockets.client, Text("mine"));
  EXPECT_EQ(sockets.server->Read(4), Text("mine"));
}

TEST_F(Pellar, SendingAndClosingMayRaceWithStopping) {
  for (int link = 0; link < 8; ++link) Connect().server->Send(Noise(1000));
  std::vector<std::jthread> threads;
  for (Link& link : links_) {
    threads.emplace_back([&link] {
      for (int send = 0; send < 100; ++send) link.Send(Text("x"));
      PELLAR_CloseTcpConn(link.handle);
      link.server.reset();
    });
  }
  PELLAR_StopPellar();
  for (const Link& link : links_) EXPECT_EQ(std::ranges::count(link.events.All(), "freed"), 1);
}

TEST_F(PellarLoad, ServesAThousandStreamsAndAThousandEndpoints) {
  for (std::uint32_t index = 0; index < 1000; ++index) {
    Connect().server->Send(U32(2 * index));
    udpServer_.SendTo(Introduce(OpenUdp()), U32(2 * index + 1));
  }
  std::uint32_t index = 0;
  for (const Link& link : links_) ASSERT_EQ(link.AwaitStream(4), U32(index++));
}

}  // namespace
}  // namespace test
