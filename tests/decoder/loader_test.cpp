// Each test deploys a libduven of its own, so that it starts fresh and can be unloaded.
#include <gtest/gtest.h>

#include <filesystem>

#include "duven.h"
#include "tests/decoder/recorder/plugin_recorder.h"
#include "tests/harness/files.h"
#include "tests/harness/loaded_library.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class Loader : public testing::Test {
 protected:
  ~Loader() override { fs::current_path(home_); }

  static std::string Deploy(const fs::path& file, const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy_file(file, folder / file.filename());
    return (folder / file.filename()).string();
  }

  static std::string DeployPlugin(const fs::path& folder) {
    return Deploy(PluginRecorder::DeployedPlugin(), folder);
  }

  os::DynamicLibrary LoadDuven(const fs::path& folder) const {
    const std::string name = std::string("libduven") + os::DynamicLibrary::kSuffix;
    return os::DynamicLibrary(Deploy(home_ / name, folder));
  }

  static bool CanOpen(const os::DynamicLibrary& duven) {
    ClientHandle play = 0;
    return EXPORT_OF(duven, DUVEN_OpenPlayHandle)(0, &play) == 0 &&
           EXPORT_OF(duven, DUVEN_ClosePlayHandle)(play) == 0;
  }

  const fs::path home_ = fs::path(os::ExePath()).parent_path();
  const TempDir temp_;
  const fs::path app_ = fs::canonical(temp_.Path());
  const fs::path bin_ = app_ / "bin";
};

TEST_F(Loader, NothingWorksBeforeTheFirstInitialize) {
  const auto duven = LoadDuven(bin_);
  std::uint32_t type = 0;
  char text[DUVEN_REC_NAME_SIZE];
  EXPECT_EQ(EXPORT_OF(duven, DUVEN_GetDecHandle)(), 0);
  EXPECT_EQ(EXPORT_OF(duven, DUVEN_UnInitialize)(0), 1);
  EXPECT_EQ(EXPORT_OF(duven, DUVEN_GetFrmType)(0, 1, &type), 1);
  EXPECT_EQ(EXPORT_OF(duven, DUVEN_MakeRecFind)(0, text), 1);
  EXPECT_FALSE(CanOpen(duven));
}

TEST_F(Loader, WithoutAPluginThereIsADecoderThatOpensNothing) {
  const auto duven = LoadDuven(bin_);
  const ClientHandle decoder = EXPORT_OF(duven, DUVEN_Initialize)(0);
  EXPECT_NE(decoder, 0);
  EXPECT_EQ(fs::current_path(), bin_);
  EXPECT_FALSE(CanOpen(duven));
  EXPECT_EQ(EXPORT_OF(duven, DUVEN_SetDDrawParam)(0, 1), 0);
  EXPECT_EQ(EXPORT_OF(duven, DUVEN_UnInitialize)(0), 0);
  EXPECT_EQ(EXPORT_OF(duven, DUVEN_GetDecHandle)(), decoder);
}

TEST_F(Loader, TakesThePluginFromTheFirstOfThreePlacesAndMakesItCurrent) {
  const auto duven = LoadDuven(bin_);
  // From the last place to the first, so that each has to win over those already filled.
  for (const fs::path& place : {bin_, app_ / "plugin" / "MDVR", bin_ / "plugin" / "MDVR"}) {
    const PluginRecorder plugin(DeployPlugin(place));
    EXPORT_OF(duven, DUVEN_Initialize)(0);
    EXPECT_TRUE(CanOpen(duven)) << place;
    EXPECT_EQ(plugin.Entries(), (Names{"OpenPlayHandle", "ClosePlayHandle"}));
    EXPECT_EQ(fs::current_path(), place);
  }
}

TEST_F(Loader, AFolderOfAnyLengthWillDo) {
  // On Windows libduven's own path still fits MAX_PATH, and that of the first place does not.
  const std::size_t length = fs::path::preferred_separator == '/' ? 1000 : 244;
  fs::path folder = app_;
  while (folder.string().size() + 200 < length) folder /= std::string(150, 'a');
  folder /= std::string(length - folder.string().size() - 1, 'b');

  const PluginRecorder plugin(DeployPlugin(folder));
  const auto duven = LoadDuven(folder);
  EXPORT_OF(duven, DUVEN_Initialize)(0);
  EXPECT_TRUE(CanOpen(duven));
}

TEST_F(Loader, UnInitializesThePluginWhenAskedAndAtUnloadOnly) {
  const PluginRecorder plugin(DeployPlugin(bin_));
  auto duven = LoadDuven(bin_);
  const ClientHandle decoder = EXPORT_OF(duven, DUVEN_Initialize)(0);
  EXPECT_EQ(EXPORT_OF(duven, DUVEN_Initialize)(1), decoder);
  EXPORT_OF(duven, DUVEN_UnInitialize)(decoder);
  EXPECT_TRUE(CanOpen(duven));
  duven = {};
  EXPECT_EQ(plugin.Entries(),
            (Names{"UnInitialize", "OpenPlayHandle", "ClosePlayHandle", "UnInitialize"}));
}

TEST_F(Loader, FreesThePluginAtAFurtherInitializeAndAtUnload) {
  const std::string path = DeployPlugin(bin_);
  // The plug-in forgets its hook when it is really unloaded.
  const auto wasHooked = [&] {
    const os::DynamicLibrary plugin(path);
    return EXPORT_OF(plugin, TALVIR_SetHook)([](auto...) { return 0; }) != nullptr;
  };
  auto duven = LoadDuven(bin_);
  EXPORT_OF(duven, DUVEN_Initialize)(0);
  ASSERT_FALSE(wasHooked());
  EXPORT_OF(duven, DUVEN_UnInitialize)(0);
  EXPECT_TRUE(wasHooked());
  EXPORT_OF(duven, DUVEN_Initialize)(0);
  EXPECT_FALSE(wasHooked());
  duven = {};
  EXPECT_FALSE(wasHooked());
}

}  // namespace
}  // namespace test
