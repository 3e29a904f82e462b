#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "core/net/timed_io.h"
#include "core/sync/crit_section.h"
#include "core/sync/work_thread.h"
#include "sim/server.h"
#include "tests/harness/usage.h"

namespace {

constexpr std::uint32_t kForever = 3'600'000;

TEST(CritSection, IsTakenAgainByItsHolderAndByNobodyElse) {
  core::CCritSection lock;
  const auto elsewhere = [&] {
    bool taken = false;
    std::thread([&] {
      taken = lock.try_lock();
      if (taken) lock.unlock();
    }).join();
    return taken;
  };
  lock.lock();
  EXPECT_TRUE(lock.try_lock());
  lock.unlock();
  EXPECT_FALSE(elsewhere());
  lock.unlock();
  EXPECT_TRUE(elsewhere());

  long count = 0;
  std::vector<std::jthread> threads;
  for (int each = 0; each < 4; ++each) {
    threads.emplace_back([&] {
      for (int turn = 0; turn < 10'000; ++turn) {
        const core::CAutoLock outer(lock);
        const core::CAutoLock inner(lock);
        ++count;
      }
    });
  }
  threads.clear();
  EXPECT_EQ(count, 40'000);
}

// Objects come and go for months, each with its locks, and a lock may have been waited on.
TEST(CritSection, LeavesNoHandleBehindOnceWaitedOn) {
  const auto contended = [] {
    const auto lock = std::make_unique<core::CCritSection>();
    core::CAutoLock held(*lock);
    std::thread waiter([&] { const core::CAutoLock wait(*lock); });
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    held.unlock();
    waiter.join();
  };
  contended();
  const long before = test::UsageNow().descriptors;
  for (int each = 0; each < 100; ++each) contended();
  EXPECT_LE(test::UsageNow().descriptors, before + test::kSystemDescriptors);
}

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
