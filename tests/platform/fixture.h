#pragma once

#include <gtest/gtest.h>

#include "kelpra.h"
#include "sim/services/login.h"
#include "tests/harness/waiting.h"

// For both kelpra_test and kelpra_timed_test.
namespace test {

// libkelpra, initialised as a host would, and a platform that is ready to accept its login.
class KelpraFixture : public testing::Test {
 protected:
  // Short enough to stand whole in a header.
  static constexpr char kSession[] = "session-0123456789abcdef";

  KelpraFixture() {
    sim::ServeLogin(platform_, kSession);
    KELPRA_Initialize();
    KELPRA_SetRecntCount(2);
    KELPRA_RegLoginMsg(&loginCodes_, CodeMessages::Record);
  }
  ~KelpraFixture() override { KELPRA_UnInitialize(); }

  // The servers stop before the members that their scripts may use are destroyed.
  void TearDown() override { platform_.Stop(); }

  void StartLogin(const sim::Server& server) {
    EXPECT_EQ(KELPRA_LoginDirSvr(server.address().c_str(), server.port(), "name", "user", "abc", 0),
              0);
  }

  // Starts a login and returns the code that it ends in.
  int LogIn(const sim::Server& server) {
    const std::size_t earlier = loginCodes_.Count();
    StartLogin(server);
    return loginCodes_.Await(earlier + 1).at(earlier);
  }

  sim::Platform platform_;
  CodeMessages loginCodes_;
};

// ... and logged in to platform_.directory. When a timed test moves the clock by 30 seconds or
// more in one step, the login is lost and made again at once.
class LoggedInFixture : public KelpraFixture {
 protected:
  LoggedInFixture() { EXPECT_EQ(LogIn(platform_.directory), GPS_LOGIN_SUC); }
};

}  // namespace test
