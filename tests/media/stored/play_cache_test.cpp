#include "media/playback/play_cache.h"

#include <gtest/gtest.h>

#include "sim/wire.h"

namespace test {
namespace {

using namespace sim;

constexpr std::uint32_t kKey = 0x63643000;
constexpr std::uint32_t kOther = 0x63643100;

TEST(PlayCache, SeeksToTheNearestKeyFrameAtOrBeforeTheTarget) {
  // Negative stamps stand for key frames.
  const struct {
    const char* name;
    std::vector<int> frames;
    std::uint64_t target;
    std::uint8_t landsOn;
  } cases[] = {
      {"exactly", {-10, 20, -30, 40}, 30, 2},
      {"just before", {-10, 20, -30, 40}, 29, 0},
      {"just after, with nothing to halve", {-10, -20, -30, -40}, 21, 1},
      {"the last", {-10, -20, -30, -40}, 40, 3},
      {"before the first key frame", {10, 20, -30, -40}, 15, 2},
      {"no key frame", {10, 20, 30, 40}, 35, 2},
      {"sound that runs ahead", {-10, 50, 60, -20, 30, 70}, 25, 3},
      {"a resumed stream", {-10, -20, 30, -20, 30, -40}, 35, 3},
      {"frames without a stamp", {0, -10, 0, -20, 0, 0, 30, 0}, 19, 1},
  };
  media::CPlayCache cache;
  ASSERT_TRUE(cache.OpenCache());
  for (const auto& [name, frames, target, landsOn] : cases) {
    SCOPED_TRACE(name);
    cache.ResetCache();
    EXPECT_FALSE(cache.IsInCache(target));
    std::uint8_t number = 0;
    for (const int frame : frames) {
      const std::uint64_t stamp = std::abs(frame);
      cache.WriteFrame({frame < 0 ? kKey : kOther, stamp, U8(number++)});
    }
    EXPECT_TRUE(cache.IsInCache(10));
    EXPECT_TRUE(cache.IsInCache(target));
    EXPECT_FALSE(cache.IsInCache(9));
    EXPECT_FALSE(cache.IsInCache(71));
    cache.SeekFrame(target);
    EXPECT_EQ(cache.ReadFrame().value().bytes[0], landsOn);
  }
}

TEST(PlayCache, GivesFramesBackInOrderAndCountsOnlyTheUnreadAsBuffered) {
  media::CPlayCache cache;
  EXPECT_FALSE(cache.WriteFrame({kKey, 1, U8(1)}));
  ASSERT_TRUE(cache.OpenCache());
  EXPECT_FALSE(cache.OpenCache());

  const std::uint32_t sizes[] = {10, 5000, 0, 300};
  std::uint64_t stamp = 0;
  for (const auto size : sizes) EXPECT_TRUE(cache.WriteFrame({size, stamp += 1000, Noise(size)}));
  std::uint32_t unreadMs = 3;
  for (const auto size : sizes) {
    EXPECT_TRUE(cache.IsBuffered(unreadMs));
    EXPECT_FALSE(cache.IsBuffered(unreadMs-- + 1));
    const auto frame = cache.ReadFrame().value();
    EXPECT_EQ(frame.tag, size);
    EXPECT_EQ(Bytes(frame.bytes.begin(), frame.bytes.end()), Noise(size));
  }
  EXPECT_FALSE(cache.ReadFrame());
  EXPECT_FALSE(cache.IsBuffered(0));
}

TEST(PlayCache, CountsOnlyStampedTimeForwardAsBuffered) {
  constexpr std::uint64_t kSecond = 1000000;
  const struct {
    const char* name;
    std::vector<std::uint64_t> stamps;  // 0 is none
    bool buffered;
  } cases[] = {
      {"ten seconds", {5 * kSecond, 15 * kSecond}, true},
      {"the next frame has no stamp", {0, 15 * kSecond}, false},
      {"the last frame has no stamp", {5 * kSecond, 15 * kSecond, 0}, true},
      {"only the last has no stamp", {5 * kSecond, 0}, false},
      {"resumed before the next frame", {30 * kSecond, 20 * kSecond}, false},
      {"resumed and caught up", {30 * kSecond, 20 * kSecond, 40 * kSecond}, true},
  };
  for (const auto& [name, stamps, buffered] : cases) {
    media::CPlayCache cache;
    ASSERT_TRUE(cache.OpenCache());
    for (const std::uint64_t stamp : stamps) ASSERT_TRUE(cache.WriteFrame({kOther, stamp, U8(1)}));
    EXPECT_EQ(cache.IsBuffered(10000), buffered) << name;
  }
}

}  // namespace
}  // namespace test
