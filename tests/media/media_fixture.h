#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "sim/platform.h"
#include "stravo.h"
#include "tests/harness/waiting.h"

namespace test {

// libstravo, initialised and pointed at a platform of its own, as after a login. A derived fixture
// closes its objects in its own destructor, while the library and `messages` are still there.
class MediaTest : public ::testing::Test {
 protected:
  using Codes = std::vector<int>;

  static constexpr char kSession[] = "SESSION-1";

  MediaTest() {
    STRAVO_Initialize(0);
    STRAVO_SetDirSvr(platform.directory.address().c_str(), platform.directory.port());
    STRAVO_SetSession(kSession);
  }
  ~MediaTest() override { STRAVO_UnInitialize(); }

  sim::Platform platform;
  CodeMessages messages;
};

}  // namespace test
