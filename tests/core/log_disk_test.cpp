// What the log does with a disk that fills up, and without descriptors. Linux only.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/log/log_file.h"
#include "tests/harness/exhaustion.h"
#include "tests/harness/files.h"

namespace {

namespace fs = std::filesystem;

// Every line that went in whole stays, and no part of one that did not fit is left to run into
// the next.
TEST(LogDisk, KeepsOnlyWholeLinesWhenTheDiskIsFull) {
  const test::TempDir dir;
  core::CLogFile log(dir.Path(), "host");
  log.Write(2, "first");
  const std::string path = fs::directory_iterator(dir.Path("Log/"))->path().string();
  const auto written = fs::file_size(path);
  {
    const test::FullDisk full(written + 10);
    log.Write(2, "%s", std::string(200, 'x').c_str());
  }
  log.Write(2, "after");

  const sim::Bytes bytes = test::ReadFile(path);
  const std::string content(bytes.begin(), bytes.end());
  ASSERT_EQ(content.size(), 2 * written);
  EXPECT_TRUE(content.substr(0, written).ends_with("   first\r\n"));
  EXPECT_TRUE(content.substr(written).ends_with("   after\r\n"));
}

TEST(LogDisk, DropsLinesWhileNoFileCanBeOpenedAndThenGoesOn) {
  const test::TempDir dir;
  core::CLogFile log(dir.Path(), "host");
  {
    const test::NoDescriptors none;
    log.Write(2, "lost");
  }
  log.Write(2, "kept");
  const auto files = fs::directory_iterator(dir.Path("Log/"));
  const sim::Bytes bytes = test::ReadFile(files->path().string());
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).substr(24), "kept\r\n");
}

}  // namespace
