// With no thread to be had, every start of libkelpra's objects says so, and nothing hangs.
#include <gtest/gtest.h>

#include "kelpra.h"
#include "sim/platform.h"

namespace test {
namespace {

struct Family {
  const char* name;
  int (*open)(ClientHandle*);
  int (*start)(ClientHandle);
  int (*close)(ClientHandle);
  int refused;  // the device configuration's starts answer the other way round
};

int OpenDeviceConfig(ClientHandle* handle) { return KELPRA_DLOpenGetDevCfg(handle, "BUS01"); }
int OpenSetting(ClientHandle* handle) {
  return KELPRA_ULOpenSetDevCfg(handle, "BUS01", 0, "settings.cfg");
}

TEST(NoThreads, EveryStartIsRefused) {
  const sim::Platform platform;
  ASSERT_EQ(KELPRA_Initialize(), CLIENT_OK);
  EXPECT_EQ(KELPRA_LoginDirSvr(platform.directory.address().c_str(), platform.directory.port(),
                               "name", "user", "password", 0),
            CLIENT_FAILED);
  EXPECT_EQ(KELPRA_MCStartWork(), CLIENT_FAILED);

  const Family families[] = {
      {"application", KELPRA_DOWNOpenAppInfo, KELPRA_DOWNStartAppInfo, KELPRA_DOWNCloseAppInfo,
       CLIENT_FAILED},
      {"alarm shields", KELPRA_DEVOpenArmShieldDown, KELPRA_DEVStartArmShieldDown,
       KELPRA_DEVCloseArmShieldDown, CLIENT_FAILED},
      {"user transparent", KELPRA_OpenUserTransparent, KELPRA_StartUserTransparent,
       KELPRA_CloseUserTransparent, CLIENT_FAILED},
      {"device configuration", OpenDeviceConfig, KELPRA_DLStartGetDevCfg, KELPRA_DLCloseGetDevCfg,
       0},
      {"configuration setting", OpenSetting, KELPRA_ULStartSetDevCfg, KELPRA_ULCloseSetDevCfg, 0},
  };
  for (const auto& [name, open, start, close, refused] : families) {
    SCOPED_TRACE(name);
    ClientHandle handle = 0;
    ASSERT_EQ(open(&handle), CLIENT_OK);
    EXPECT_EQ(start(handle), refused);
    EXPECT_EQ(start(handle), refused);
    EXPECT_EQ(close(handle), CLIENT_OK);
  }
  EXPECT_EQ(KELPRA_UnInitialize(), CLIENT_OK);
  EXPECT_TRUE(platform.directory.Requests(sim::kDataLookup).empty());
}

}  // namespace
}  // namespace test
