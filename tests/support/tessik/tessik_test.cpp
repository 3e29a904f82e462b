/*
 * Tests a thread pool that runs the step of each added task over and over. Tasks count their steps
 * and fail the test if two steps of one task overlap; a gate can hold a step inside the pool, so
 * that a test can see who waits for it. The steps of a quick task serve as the clock: once it has
 * made a few more, the pool has had its chance to run anything it should not.
 */
#include "tessik.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>

#include "tests/harness/waiting.h"
#include "tests/support/gate.h"

namespace test {
namespace {

using namespace std::chrono;

struct Task : CTPThread {
  explicit Task(std::function<void()> body = [] {}) : step(std::move(body)) {}

  int Run() override {
    // The exchange returns true if another thread is still inside this task's step.
    EXPECT_FALSE(running.exchange(true)) << "steps overlap";
    step();
    ++steps;
    running = false;
    return 1;
  }

  bool AwaitMoreSteps(int count) const {
    // The target is fixed when the call is made, so steps made earlier do not count.
    return Eventually([this, wanted = steps + count] { return steps >= wanted; });
  }

  const std::function<void()> step;
  std::atomic<bool> running = false;
  std::atomic<int> steps = 0;
};

class Tessik : public testing::Test {
 protected:
  Tessik() {
    TESSIK_Initialize();
    pool_ = TESSIK_StartTessik(2);
  }
  // Ends the pool before the fixture's gate and tasks are destroyed. Tasks local to a test die
  // earlier still, so they have to be out of the pool by the end of its body.
  void TearDown() override { TESSIK_UnInitialize(); }

  void Add(Task& task) { EXPECT_EQ(TESSIK_AddTPThread(pool_, &task), 0); }

  ClientHandle pool_;
  Gate gate_;
  Task slow_{[this] { gate_.Pass(); }};
  Task quick_;
};

TEST_F(Tessik, RunsEveryTaskAgainAndAgainWithoutSpinning) {
  std::list<Task> tasks(1000);
  for (Task& task : tasks) Add(task);
  const auto begin = steady_clock::now();
  Add(quick_);
  EXPECT_EQ(TESSIK_AddTPThread(pool_, &quick_), 1);
  EXPECT_TRUE(quick_.AwaitMoreSteps(40));
  // At least 3 ms a step, so 40 steps take no less than 120 ms.
  EXPECT_GE(steady_clock::now() - begin, 40 * milliseconds(3));

  for (Task& task : tasks) {
    EXPECT_EQ(TESSIK_DelTPThread(&task), 0);
    // With 1000 tasks in the pool, each must keep nearly the same pace as the quick one.
    EXPECT_GE(task.steps, 30);
  }
}

TEST_F(Tessik, ASlowStepHoldsUpOnlyItsOwnRemoval) {
  Add(slow_);
  ASSERT_TRUE(gate_.AwaitArrival());
  Add(quick_);
  EXPECT_TRUE(quick_.AwaitMoreSteps(5));
  EXPECT_EQ(TESSIK_DelTPThread(&quick_), 0);
  // The slow step is still held, so removing another task did not wait for it.
  EXPECT_FALSE(gate_.WasLeft());

  EXPECT_TRUE(gate_.IsWaitedForBy([&] { EXPECT_EQ(TESSIK_DelTPThread(&slow_), 0); }));
  const int steps = slow_.steps;
  Add(quick_);
  quick_.AwaitMoreSteps(5);
  EXPECT_EQ(slow_.steps, steps);
}

TEST_F(Tessik, AStepMayRemoveAndAddItsOwnTaskButNotStopThePool) {
  Task task([&] {
    // Stopping waits for running steps, and this step would be waiting for itself.
    EXPECT_EQ(TESSIK_StopTessik(pool_), 1);
    EXPECT_EQ(TESSIK_DelTPThread(&task), 0);
    // The count rises only after the body has run, so it reads 0, 1 and 2 in turn: two steps add
    // the task again and the third leaves it out.
    if (task.steps < 2) Add(task);
    quick_.AwaitMoreSteps(2);  // time for the other thread to begin a second step
  });
  Add(quick_);
  Add(task);
  EXPECT_TRUE(Eventually([&] { return task.steps == 3; }));
  quick_.AwaitMoreSteps(5);
  EXPECT_EQ(TESSIK_DelTPThread(&task), 1);
  EXPECT_EQ(task.steps, 3);
}

TEST_F(Tessik, StoppingWaitsForStepsAndLeavesNothingBehind) {
  Add(slow_);
  ASSERT_TRUE(gate_.AwaitArrival());
  EXPECT_TRUE(gate_.IsWaitedForBy([&] { EXPECT_EQ(TESSIK_StopTessik(pool_), 0); }));
  // Stopping has already taken the task out, so there is nothing left to remove.
  EXPECT_EQ(TESSIK_DelTPThread(&slow_), 1);

  const ClientHandle stale = std::exchange(pool_, TESSIK_StartTessik(2));
  // A new pool is running, and the old handle must not reach it.
  EXPECT_EQ(TESSIK_AddTPThread(stale, &quick_), 1);
  EXPECT_EQ(TESSIK_StopTessik(stale), 1);
  Add(quick_);
  EXPECT_TRUE(quick_.AwaitMoreSteps(2));
}

}  // namespace
}  // namespace test
