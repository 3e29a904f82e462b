#include "support/talvir/video/frame_queue.h"

#include <gtest/gtest.h>

namespace talvir {
namespace {

using namespace std::chrono_literals;
using Times = std::vector<std::int64_t>;

class FrameQueueTest : public testing::Test {
 protected:
  FrameQueueTest() {
    queue_.SetCapacity(1000);
    queue_.rules().hasWindow = true;
  }

  bool Push(std::uint64_t stampMs, FrameKind kind = FrameKind::kKey) {
    return queue_.Push({kind, stampMs * 1000, now_, {1}});
  }

  // Waits just as long as the queue says; gives the milliseconds waited before each frame left.
  Times PlayOut() {
    Times waits;
    for (auto last = now_;;) {
      if (queue_.Pop(now_)) {
        waits.push_back((now_ - std::exchange(last, now_)) / 1ms);
      } else if (const auto wait = queue_.TimeToNext(now_)) {
        now_ += *wait;
      } else {
        return waits;
      }
    }
  }

  FrameQueue queue_;
  Clock::time_point now_;
};

TEST_F(FrameQueueTest, PacesByTheStampsThatCanBeBelieved) {
  const std::pair<std::vector<std::uint64_t>, Times> kCases[] = {
      {{5000, 5040, 5080, 7080}, {0, 40, 40, 2000}},
      {{0, 10000, 20001, 20041}, {0, 10000, 0, 40}},  // a gap in the recording
      {{9000, 100, 140}, {0, 0, 40}},                 // back to the start
      {{0, 120, 40, 80, 160}, {0, 120, 0, 0, 40}},    // out of order
      {{0, 1ull << 60, (1ull << 60) + 40}, {0, 0, 40}},
  };
  queue_.rules().paced = true;
  for (const auto& [stamps, waits] : kCases) {
    queue_.Clear();
    for (const std::uint64_t stamp : stamps) Push(stamp);
    EXPECT_EQ(PlayOut(), waits);
  }
}

TEST_F(FrameQueueTest, CatchesUpAfterAHiccupButNotAfterStarvingOrAPause) {
  queue_.rules().paced = true;
  std::uint64_t stamp = 0;
  const auto playThree = [&] {
    for (int i = 0; i < 3; ++i) Push(stamp += 40);
    return PlayOut();
  };
  playThree();
  now_ += 100ms;
  EXPECT_EQ(playThree(), (Times{0, 0, 20}));
  now_ += 3s;
  EXPECT_EQ(playThree(), (Times{0, 40, 40}));

  queue_.rules().paused = true;
  EXPECT_EQ(playThree(), Times());
  now_ += 100ms;
  queue_.rules().paused = false;
  EXPECT_EQ(PlayOut(), (Times{0, 40, 40}));
}

TEST_F(FrameQueueTest, AudioFollowsTheVideoBeforeItAndDoesNotSetThePace) {
  queue_.rules().paced = true;
  Push(0);
  Push(40);
  Push(99999, FrameKind::kAudio);
  Push(80);
  EXPECT_EQ(queue_.videoCount(), 3);
  EXPECT_EQ(PlayOut(), (Times{0, 40, 0, 40}));
}

TEST_F(FrameQueueTest, LiveFramesWaitForTheDelayAndLateOnesAreNotShown) {
  queue_.rules().delay = 200ms;
  queue_.rules().lateLimit = 100ms;
  Push(0);
  now_ += 30ms;
  Push(9000);
  EXPECT_EQ(PlayOut(), (Times{170, 30}));

  for (int i = 0; i < 3; ++i) Push(0);
  now_ += 300ms;
  EXPECT_FALSE(queue_.Pop(now_).value().late);
  now_ += 1ms;
  EXPECT_TRUE(queue_.Pop(now_).value().late);
  EXPECT_FALSE(queue_.Pop(now_).value().late);
}

TEST_F(FrameQueueTest, TinyFramesCannotFillTheMemory) {
  int taken = 0;
  while (Push(0)) ++taken;
  EXPECT_EQ(taken, 1000 / 64);
}

}  // namespace
}  // namespace talvir
