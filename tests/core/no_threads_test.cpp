// With no thread to be had, every start says so, and nothing is left waiting for one.
#include "core/sync/work_thread.h"
#include "tests/core/test_channels.h"

namespace test {
namespace {

using NoThreads = ChannelFixture;

TEST(WorkThreadWithoutThreads, RefusesEveryStartAndHoldsNothing) {
  core::CWorkThread thread;
  bool ran = false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(thread.Start([&] { ran = true; }));
    EXPECT_FALSE(thread.IsHeld());
    EXPECT_FALSE(thread.Stop());
  }
  EXPECT_FALSE(ran);
}

TEST_F(NoThreads, AChannelRefusesToStartAndTellsTheHostNothing) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(data_.Start());
    EXPECT_FALSE(query_.Start());
    EXPECT_FALSE(data_.Stop());
  }
  EXPECT_TRUE(platform_.directory.Requests(sim::kDataLookup).empty());
  EXPECT_TRUE(messages_.All().empty());
}

}  // namespace
}  // namespace test
