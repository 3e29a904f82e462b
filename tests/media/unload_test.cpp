// A host that drops libstravo, or leaves, with live video running. A fault shows as a hang or
// crash.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "core/base/immortal.h"
#include "core/log/log_dir.h"
#include "sim/services/live_video.h"
#include "stravo.h"
#include "tests/harness/loaded_library.h"
#include "tests/harness/pictures.h"
#include "tests/harness/waiting.h"

namespace test {
namespace {

constexpr int kExitStatus = 42;

std::atomic<int> shown;

void CLIENT_CALL OnDisplay(const TalvirDisplay*, void*) { ++shown; }

// Leaves one object streaming into a view, and one that has only just been started.
os::DynamicLibrary GetBusy(sim::Platform& platform) {
  sim::ServeLiveVideo(platform, {.h264 = ReadClip("road.h264"), .paced = false});
  os::DynamicLibrary stravo(core::GetExeDir() + "libstravo" + os::DynamicLibrary::kSuffix);
  EXPORT_OF(stravo, STRAVO_Initialize)(0);
  EXPORT_OF(stravo, STRAVO_SetDirSvr)("127.0.0.1", platform.directory.port());
  shown = 0;
  for (int count = 0; count < 2; ++count) {
    // The objects stay reachable from here, so they are not reported as leaks.
    ClientHandle& live = core::Immortal<std::vector<ClientHandle>>().emplace_back();
    EXPORT_OF(stravo, STRAVO_OpenRealPlay)("CAR1", 0, 0, 0, 0, &live);
    EXPORT_OF(stravo, STRAVO_SetRealDisplayCallBack)
    (live, 0, reinterpret_cast<ClientValue>(OnDisplay));
    EXPECT_EQ(EXPORT_OF(stravo, STRAVO_StartRealPlay)(live, &shown), 0);
    EXPECT_TRUE(Eventually([] { return shown > 0; }));
  }
  return stravo;
}

TEST(Leaving, UnloadingEndsTheStreamsAndTheLibraryCanBeLoadedAgain) {
  for (int round = 0; round < 3; ++round) {
    sim::Platform platform;
    GetBusy(platform);
    const int shownAtUnload = shown;
    EXPECT_TRUE(platform.media.connections().Await(1).at(0)->AwaitOver());
    EXPECT_EQ(shown, shownAtUnload);
  }
}

TEST(Leaving, TheProcessCanExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto work = [] {
    sim::Platform platform;
    const os::DynamicLibrary stravo = GetBusy(platform);
    std::exit(HasFailure() ? EXIT_FAILURE : kExitStatus);
  };
  EXPECT_EXIT(work(), testing::ExitedWithCode(kExitStatus), "");
}

}  // namespace
}  // namespace test
