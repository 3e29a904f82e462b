#include <gtest/gtest.h>

#include <string>

#include "duven.h"
#include "sim/wire.h"

namespace test {
namespace {

const std::string kName = "XXXXXXXX-130806-140509-140509-20010100.krec";

// kName in a folder, with `text` written over it from `offset` on.
std::string PathWith(std::size_t offset, const std::string& text) {
  return "C:\\Rec\\" + std::string(kName).replace(offset, text.size(), text);
}

class RecordNames : public testing::Test {
 protected:
  RecordNames() { DUVEN_Initialize(0); }

  static std::string Make(const ClientTime& time, int channel, int type) {
    char name[64];
    EXPECT_EQ(DUVEN_MakeRecName(0, &time, 99, channel, type, name), 0);
    return name;
  }

  // The result, and the 40 bytes of a record that was filled with 0xEE.
  static std::pair<int, sim::Bytes> Read(const std::string& path) {
    sim::Bytes info(40, 0xEE);
    const int result =
        DUVEN_GetRecFileInfo(0, path.c_str(), reinterpret_cast<RecFileInfo*>(info.data()));
    return {result, info};
  }
};

TEST_F(RecordNames, AreMadeFromTimeChannelAndType) {
  const ClientTime time{2013, 8, 2, 6, 14, 5, 9, 500};
  EXPECT_EQ(Make(time, 0, 0), kName);
  EXPECT_EQ(Make(time, 8, 3), "XXXXXXXX-130806-140509-140509-20020900.krec");

  // A name longer than the pattern's would run past the caller's buffer, which has no size.
  const ClientTime year2100{2100, 8, 2, 6, 14, 5, 9, 500};
  for (const auto& [when, channel] : {std::pair{time, 9}, {time, -2}, {year2100, 0}}) {
    std::string untouched(64, '#');
    EXPECT_EQ(DUVEN_MakeRecName(0, &when, 0, channel, 0, untouched.data()), 1);
    EXPECT_EQ(untouched, std::string(64, '#'));
  }

  std::string pattern(45, '#');
  EXPECT_EQ(DUVEN_MakeRecFind(0, pattern.data()), 0);
  EXPECT_EQ(pattern, std::string("********-******-******-******-********.krec\0#", 45));
}

TEST_F(RecordNames, AreReadBack) {
  using sim::U16;
  const sim::Bytes time =
      sim::Join({U16(2013), U16(8), U16(0xEEEE), U16(6), U16(14), U16(5), U16(9), U16(0xEEEE)});
  const struct {
    std::string path;
    std::uint32_t channel;
    std::uint32_t type;
  } kCases[] = {
      {"C:\\Rec\\" + kName, 0, 0},
      {"D:\\a/" + kName, 0, 0},
      {std::string(5000, 'a') + "/" + kName, 0, 0},
      {PathWith(0, "BUS12345"), 0, 0},
      {PathWith(23, "235959"), 0, 0},
      {PathWith(33, "209"), 8, 1},
      {PathWith(33, "302"), 1, 1},
      {PathWith(33, "401"), 0, 0},
  };
  for (const auto& [path, channel, type] : kCases) {
    EXPECT_EQ(Read(path), std::pair(0, sim::Join({time, time, sim::U32(channel), sim::U32(type)})))
        << path;
  }
}

TEST_F(RecordNames, OtherPathsAreRejectedAndNothingIsWritten) {
  std::vector<std::string> paths{"",
                                 "/",
                                 kName,
                                 "D:/a\\" + kName,
                                 "/" + kName + "x",
                                 "/" + kName.substr(1),
                                 PathWith(11, " 8"),
                                 PathWith(13, "-6")};
  for (const int dash : {8, 15, 22, 29}) paths.push_back(PathWith(dash, "0"));
  for (const int digit : {9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21}) {
    paths.push_back(PathWith(digit, ":"));
  }
  for (const std::string& path : paths) {
    EXPECT_EQ(Read(path), std::pair(1, sim::Bytes(40, 0xEE))) << path;
  }
}

TEST_F(RecordNames, NullPointersAreRefused) {
  const ClientTime time{};
  char name[64];
  RecFileInfo info;
  EXPECT_EQ(DUVEN_MakeRecName(0, nullptr, 0, 0, 0, name), 1);
  EXPECT_EQ(DUVEN_MakeRecName(0, &time, 0, 0, 0, nullptr), 1);
  EXPECT_EQ(DUVEN_MakeRecFind(0, nullptr), 1);
  EXPECT_EQ(DUVEN_GetRecFileInfo(0, nullptr, &info), 1);
  EXPECT_EQ(DUVEN_GetRecFileInfo(0, PathWith(0, "").c_str(), nullptr), 1);
}

}  // namespace
}  // namespace test
