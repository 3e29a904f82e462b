#include <gtest/gtest.h>

#include "core/net/timed_io.h"
#include "core/sync/work_thread.h"
#include "sim/server.h"

namespace {

constexpr std::uint32_t kForever = 3'600'000;

TEST(WorkThread, IsHeldFromStartToStop) {
  sim::Journal<bool> stopping;
  core::CWorkThread thread;
  const auto body = [&] { stopping.Add(thread.IsStopping()); };
  EXPECT_FALSE(thread.Stop());
  for (std::size_t run = 1; run <= 2; ++run) {
    EXPECT_TRUE(thread.Start(body));
    EXPECT_EQ(stopping.Await(run), std::vector(run, false));
    EXPECT_FALSE(thread.Start(body));
    EXPECT_TRUE(thread.Stop());
    EXPECT_FALSE(thread.Stop());
  }
}

TEST(WorkThread, StopWakesEveryKindOfWait) {
  sim::Server server;
  server.OnOtherProtocol([](sim::Connection& deaf) { deaf.Pause(std::chrono::hours(1)); });
  const os::Socket tcp = core::NetConnectHost({server.address(), server.port()}, kForever, nullptr);
  const os::Socket udp = os::NetCreateUdpSocket();
  core::Buffer buffer(100'000);
  core::CWorkThread thread;

  const std::function<void()> waits[] = {
      [&] { thread.Pause(kForever); },
      [&] { core::NetRecvAll(tcp, buffer, core::Deadline(kForever), thread.StopEvent()); },
      [&] { core::NetRecvFromTimeout(udp, buffer, core::Deadline(kForever), thread.StopEvent()); },
      [&] {
        while (core::NetSendAll(tcp, buffer, kForever, thread.StopEvent())) continue;
      },
  };
  for (const auto& wait : waits) {
    sim::Journal<bool> stopped;
    thread.Start([&] {
      wait();
      stopped.Add(thread.IsStopping());
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // mostly asleep by then
    thread.Stop();
    EXPECT_EQ(stopped.All(), std::vector{true});
  }
}

TEST(WorkThread, DoesNotWaitForItself) {
  sim::Journal<bool> stopping;
  core::CWorkThread thread;
  thread.Start([&] {
    thread.Stop();
    stopping.Add(thread.IsStopping());
  });
  EXPECT_EQ(stopping.Await(1), std::vector{true});
  EXPECT_TRUE(thread.Stop());
}

}  // namespace
