// A host that loads libkelpra at run time, and drops it or leaves without any of the proper steps.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "core/log/log_dir.h"
#include "core/os/process.h"
#include "kelpra.h"
#include "sim/services/commands.h"
#include "sim/services/login.h"
#include "tests/harness/waiting.h"

namespace test {
namespace {

using namespace sim;

enum class State { kLoggingIn, kLoggedIn, kCommanding };

constexpr Route kSendText{2, 5};
constexpr int kExitStatus = 42;

class Host {
 public:
  Host(Platform& platform, State state) {
    ServeCommands(platform);
    platform.directory.OnDatagram(kSendText, {});
    if (state != State::kLoggingIn) ServeLogin(platform, "session");

    Call<decltype(KELPRA_Initialize)>("KELPRA_Initialize");
    Call<decltype(KELPRA_RegLoginMsg)>("KELPRA_RegLoginMsg", &codes_, CodeMessages::Record);
    Call<decltype(KELPRA_LoginDirSvr)>("KELPRA_LoginDirSvr", "localhost", platform.directory.port(),
                                       "", "user", "password", 0);
    platform.directory.AwaitRequest(kLogin);
    if (state == State::kLoggingIn) return;
    EXPECT_EQ(codes_.Await(1), std::vector{0});
    if (state == State::kLoggedIn) return;

    // One command stays pending, and others follow each other for as long as the library lives.
    Call<decltype(KELPRA_MCStartWork)>("KELPRA_MCStartWork");
    Call<decltype(KELPRA_MCSendText)>("KELPRA_MCSendText", "CAR1", "hello", nullptr, nullptr);
    platform.directory.AwaitRequest(kSendText);
    readStatus_("CAR1", this, OnStatus);
    EXPECT_TRUE(Eventually([this] { return statuses_ > 3; }));
  }

 private:
  template <class... Parameters>
  static std::size_t StackBytes(int(CLIENT_CALL*)(Parameters...)) {
    return 4 * sizeof...(Parameters);
  }

  // By its plain name, or that of 32-bit Windows.
  template <class Function>
  Function* Find(const std::string& name) const {
    const std::size_t bytes = StackBytes(static_cast<Function*>(nullptr));
    void* symbol = library_.Symbol(name.c_str());
    if (!symbol) symbol = library_.Symbol(("_" + name + "@" + std::to_string(bytes)).c_str());
    if (!symbol) throw std::runtime_error("no export " + name);
    return reinterpret_cast<Function*>(symbol);
  }

  template <class Function, class... Arguments>
  void Call(const char* name, Arguments... arguments) const {
    EXPECT_EQ(Find<Function>(name)(arguments...), 0) << name;
  }

  static void CLIENT_CALL OnStatus(MCMessage*, void* user) {
    Host& host = *static_cast<Host*>(user);
    ++host.statuses_;
    host.readStatus_("CAR1", user, OnStatus);
  }

  CodeMessages codes_;
  std::atomic<int> statuses_ = 0;
  os::DynamicLibrary library_{core::GetExeDir() + "libkelpra" + os::DynamicLibrary::kSuffix};
  // Found beforehand: a callback that asked the loader would wait for the unloading thread.
  decltype(KELPRA_MCReadDevStatus)* const readStatus_ =
      Find<decltype(KELPRA_MCReadDevStatus)>("KELPRA_MCReadDevStatus");
};

class Leaving : public testing::TestWithParam<State> {};

TEST_P(Leaving, UnloadingLogsOutAndTheLibraryCanBeLoadedAgain) {
  for (int round = 0; round < 2; ++round) {
    Platform platform;
    { const Host host(platform, GetParam()); }
    if (GetParam() != State::kLoggingIn) platform.directory.AwaitRequests(kLogout, 2);
    // Only a fresh copy of the library numbers its commands from 1.
    for (const auto& text : platform.directory.Requests(kSendText)) {
      EXPECT_EQ(text.packet.sequence, 1);
    }
  }
}

TEST_P(Leaving, TheProcessCanExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto work = [] {
    Platform platform;
    const Host host(platform, GetParam());
    std::exit(HasFailure() ? EXIT_FAILURE : kExitStatus);
  };
  EXPECT_EXIT(work(), testing::ExitedWithCode(kExitStatus), "");
}

INSTANTIATE_TEST_SUITE_P(InEachState, Leaving,
                         testing::Values(State::kLoggingIn, State::kLoggedIn, State::kCommanding));

}  // namespace
}  // namespace test
