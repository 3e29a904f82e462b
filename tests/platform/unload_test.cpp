// A host that loads libkelpra at run time, and drops it or leaves without any of the proper steps.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <deque>

#include "core/base/immortal.h"

#include "core/log/log_dir.h"
#include "core/os/process.h"
#include "kelpra.h"
#include "sim/services/commands.h"
#include "sim/services/device_config.h"
#include "sim/services/downloads.h"
#include "sim/services/login.h"
#include "sim/services/queries.h"
#include "sim/services/uploads.h"
#include "sim/services/vehicles.h"
#include "tests/harness/waiting.h"

namespace test {
namespace {

using namespace sim;

enum class State { kLoggingIn, kLoggedIn, kCommanding, kTransferring };

constexpr Route kSendText{2, 5};
constexpr int kExitStatus = 42;

// For an object that the host never closes. It stays reachable from here, so it is not reported as
// a leak.
ClientHandle& Abandoned() { return core::Immortal<std::deque<ClientHandle>>().emplace_back(); }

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
    if (state == State::kTransferring) {
      StartTransfers(platform);
      return;
    }

    // One command stays pending, and others follow each other for as long as the library lives.
    Call<decltype(KELPRA_MCStartWork)>("KELPRA_MCStartWork");
    Call<decltype(KELPRA_MCSendText)>("KELPRA_MCSendText", "CAR1", "hello", nullptr, nullptr);
    platform.directory.AwaitRequest(kSendText);
    readStatus_("CAR1", this, OnStatus);
    EXPECT_TRUE(Eventually([this] { return statuses_ > 3; }));
  }

  // The connections that the transfers hold open while the library is dropped. Each must end with
  // it, rather than with the process.
  static void ExpectTransfersOver(const Platform& platform) {
    const std::pair<const Server*, Route> transfers[] = {
        {&platform.directory, kVehicleStatus}, {&platform.directory, kAlarmQuery},
        {&platform.directory, kAlarmShields},  {&platform.upload, kDeviceUpgrade},
        {&platform.data, kConfigDownload},
    };
    for (const auto& [server, route] : transfers) {
      EXPECT_TRUE(server->AwaitRequest(route).connection->AwaitOver());
    }
  }

 private:
  // A poll, a query, a download and an upgrade that wait on their servers, a configuration that
  // is still coming, and a running subscription. The host closes none of them.
  void StartTransfers(Platform& platform) const {
    platform.directory.OnRequest(kVehicleStatus, {});
    platform.directory.AnswerRequest(kAlarmQuery, 0);
    platform.directory.OnRequest(kAlarmShields, {});
    platform.upload.AnswerRequest(kDeviceUpgrade, 0, U32(0));
    platform.data.AnswerRequest(kConfigDownload, 0);
    static constexpr VehiDeviceId kCars[] = {"CAR1"};
    constexpr ClientTime kTime{2012, 5, 2, 15, 8, 30, 1, 2};
    const UpgradeFileInfo info{"v1", 1, 100};
    ClientHandle &status = Abandoned(), &query = Abandoned(), &download = Abandoned();
    ClientHandle &upgrade = Abandoned(), &config = Abandoned(), &running = Abandoned();

    Call<decltype(KELPRA_VSOpenVehiStatus)>("KELPRA_VSOpenVehiStatus", &status);
    Call<decltype(KELPRA_VSSetStatusDevice)>("KELPRA_VSSetStatusDevice", status, kCars, 1);
    Call<decltype(KELPRA_VSStartVSChan)>("KELPRA_VSStartVSChan", status);
    Call<decltype(KELPRA_OpenAlarmQuery)>("KELPRA_OpenAlarmQuery", &query, 0, 0);
    Call<decltype(KELPRA_StartAlarmQuery)>("KELPRA_StartAlarmQuery", query, nullptr, 0, nullptr, 0,
                                           &kTime, &kTime);
    Call<decltype(KELPRA_DEVOpenArmShieldDown)>("KELPRA_DEVOpenArmShieldDown", &download);
    Call<decltype(KELPRA_DEVStartArmShieldDown)>("KELPRA_DEVStartArmShieldDown", download);
    Call<decltype(KELPRA_DUOpenDevUpgrade)>("KELPRA_DUOpenDevUpgrade", &upgrade, "CAR1", &info, 0,
                                            "fw.bin");
    Call<decltype(KELPRA_DLOpenGetDevCfg)>("KELPRA_DLOpenGetDevCfg", &config, "CAR1");
    // These two answer 1 for a start.
    EXPECT_EQ(Find<decltype(KELPRA_DUStartDevUpgrade)>("KELPRA_DUStartDevUpgrade")(upgrade), 1);
    EXPECT_EQ(Find<decltype(KELPRA_DLStartGetDevCfg)>("KELPRA_DLStartGetDevCfg")(config), 1);
    Call<decltype(KELPRA_VROpenVehiRun)>("KELPRA_VROpenVehiRun", &running);
    Call<decltype(KELPRA_VRAddDevice)>("KELPRA_VRAddDevice", running, 1, "CAR1");
    Call<decltype(KELPRA_VRStartVRChan)>("KELPRA_VRStartVRChan", running);

    platform.directory.AwaitRequest(kVehicleStatus);
    platform.directory.AwaitRequest(kAlarmQuery);
    platform.directory.AwaitRequest(kAlarmShields);
    // The upgrade has sent its end frame and waits for the device.
    platform.upload.AwaitRequest(kDeviceUpgrade).connection->frames().Await(1);
    platform.data.AwaitRequest(kConfigDownload);
  }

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
    if (GetParam() == State::kTransferring) Host::ExpectTransfersOver(platform);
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
                         testing::Values(State::kLoggingIn, State::kLoggedIn, State::kCommanding,
                                         State::kTransferring));

}  // namespace
}  // namespace test
