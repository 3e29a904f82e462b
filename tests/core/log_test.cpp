#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/log/log_dir.h"
#include "core/log/log_file.h"
#include "tests/harness/files.h"

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

constexpr std::size_t kMiB = 1 << 20;

std::string MaskDigits(std::string text) {
  std::ranges::replace_if(
      text, [](char c) { return c >= '0' && c <= '9'; }, '#');
  return text;
}

class Log : public testing::Test {
 protected:
  void WriteIni(std::string_view text) { test::WriteFile(dir_.Path("LOG.INI"), sim::Text(text)); }

  void AddOldFile(const std::string& name, std::size_t size, int ageInHours) {
    fs::create_directories(Path(""));
    test::WriteFile(Path(name), {});
    fs::resize_file(Path(name), size);
    fs::last_write_time(Path(name),
                        fs::file_time_type::clock::now() - std::chrono::hours(ageInHours));
  }

  Names Files() const {
    Names names;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(Path(""), missing)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  std::string Path(const std::string& name) const { return dir_.Path("Log/" + name); }

  std::string Content(const std::string& name) const {
    const sim::Bytes bytes = test::ReadFile(Path(name));
    return {bytes.begin(), bytes.end()};
  }

  test::TempDir dir_;
};

TEST_F(Log, WritesStampedLinesFromItsLevelUp) {
  core::CLogFile log(dir_.Path(), "host");
  log.SetName("libkelpra");
  log.Write(1, "dropped");
  EXPECT_EQ(Files(), Names{});
  log.Write(2, "one %s", "line");
  log.Write(3, "%s", std::string(20000, 'x').c_str());

  ASSERT_EQ(Files().size(), 1u);
  const std::string name = *Files().begin();
  EXPECT_EQ(MaskDigits(name),
            "host----libkelpra----####-##-## ##-##-##----####-##-## ##-##-##.log");
  const std::string stamp = "####-##-##   ##:##:##   ";
  EXPECT_EQ(MaskDigits(Content(name)),
            stamp + "one line\r\n" + stamp + std::string(10239 - stamp.size(), 'x'));
}

TEST_F(Log, PrunesTheOldestFilesToTheSizeInLogIni) {
  const std::pair<const char*, Names> cases[] = {{"3", {"new"}},
                                                 {"6", {"middle", "new"}},
                                                 {"1024", {"middle", "new", "old"}},
                                                 {"1025", {"new"}}};
  for (const auto& [size, kept] : cases) {
    fs::remove_all(Path(""));
    AddOldFile("new", 4 * kMiB, 1);
    AddOldFile("old", 1 * kMiB, 3);
    AddOldFile("middle", 1 * kMiB, 2);
    WriteIni("[OTHER]\r\nLEVEL=9\r\n[log]\r\nLevel = 1\r\nSIZE=" + std::string(size) + "\r\n");
    core::CLogFile(dir_.Path(), "host").Write(1, "first");

    Names files = Files();
    EXPECT_EQ(std::erase_if(files, [](auto& name) { return name.starts_with("host----"); }), 1u);
    EXPECT_EQ(files, kept) << size;
  }
}

TEST_F(Log, BeginsANewFileOnceOneMiBIsPassed) {
  core::CLogFile log(dir_.Path(), "host");
  log.Write(2, "first");
  const std::string first = *Files().begin();
  fs::resize_file(Path(first), kMiB);
  log.SetName("z");  // so that the next file's name differs within the same second
  log.Write(2, "still here");
  log.Write(2, "moved on");

  ASSERT_EQ(Files().size(), 2u);
  EXPECT_TRUE(Content(first).ends_with("still here\r\n"));
  EXPECT_TRUE(Content(*Files().rbegin()).ends_with("moved on\r\n"));
}

TEST_F(Log, DropsLinesWhileItHasNoFileAndThenGoesOn) {
  test::WriteFile(dir_.Path("Log"), {});
  core::CLogFile log(dir_.Path(), "host");
  log.Write(2, "lost");
  fs::remove(dir_.Path("Log"));
  log.Write(2, "kept");
  ASSERT_EQ(Files().size(), 1u);
  EXPECT_EQ(Content(*Files().begin()).substr(24), "kept\r\n");
}

TEST(LogDir, IsFoundFromTheExecutable) {
  EXPECT_EQ(core::GetExeBaseName(), "core_test");
  EXPECT_TRUE(fs::exists(core::GetExeDir() + "clips"));
}

}  // namespace
