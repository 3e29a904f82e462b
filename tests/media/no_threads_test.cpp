// With no thread to be had, the objects of libstravo that work on threads of their own refuse to
// start and ask nothing of the platform. The pools are other libraries, whose threads are real.
#include <gtest/gtest.h>

#include <filesystem>

#include "sim/platform.h"
#include "stravo.h"
#include "tests/harness/files.h"

namespace test {
namespace {

TEST(NoThreads, DownloadsAndSearchesRefuseToStart) {
  const sim::Platform platform;
  const TempDir folder;
  ASSERT_EQ(STRAVO_Initialize(0), CLIENT_OK);
  STRAVO_SetDirSvr(platform.directory.address().c_str(), platform.directory.port());

  ClientHandle download = 0;
  ASSERT_EQ(STRAVO_DFOpenDownFile(&download, 0), CLIENT_OK);
  const SrchFileRecord file = {"/rec/1.264", 2013, 8, 6, 11, 12, "BUS12", 13, 14, 15, 16, 17};
  const std::string path = folder.Path("copy.264");
  EXPECT_EQ(STRAVO_DFStartDownFile(download, &file, path.c_str()), CLIENT_FAILED);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(STRAVO_DFCloseDownFile(download), CLIENT_OK);

  // The search's result depends on its location: 0 is "refused" in the data server's.
  for (const auto& [location, refused] :
       {std::pair{SRCH_LOCATION_DATA, 0}, {SRCH_LOCATION_QUERY2, CLIENT_FAILED}}) {
    SCOPED_TRACE(location);
    ClientHandle search = 0;
    ASSERT_EQ(STRAVO_SFOpenSrchFile(&search, "BUS12", location, 0), CLIENT_OK);
    EXPECT_EQ(STRAVO_SFStartSearchFile(search, 2013, 8, 6, 0, 0, 0, 86399), refused);
    EXPECT_EQ(STRAVO_SFStopSearchFile(search), 0);
    EXPECT_EQ(STRAVO_SFCloseSearchFile(search), CLIENT_OK);
  }
  EXPECT_EQ(STRAVO_UnInitialize(), CLIENT_OK);
  EXPECT_TRUE(platform.directory.Requests(sim::kDataLookup).empty());
}

}  // namespace
}  // namespace test
