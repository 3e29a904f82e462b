// A program of its own, because only one that does not link FFmpeg can see it unloaded.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "core/os/process.h"

namespace test {
namespace {

TEST(Reload, ThePluginGoesAndFFmpegStays) {
  const std::string exe = os::ExePath();
  const std::string path = exe.substr(0, exe.rfind('/')) + "/plugin/MDVR/libtalvir.so";
  const void* function = os::DynamicLibrary(path).Symbol("avcodec_open2");
  ASSERT_NE(function, nullptr);

  Dl_info library;
  EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
  EXPECT_NE(dladdr(function, &library), 0);
}

}  // namespace
}  // namespace test
