// The batching of the record and snapshot searches. The panel offers no window for them, so the
// rules are driven here directly, with replies spelled out byte by byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "panel/pages/file_search.h"
#include "tests/panel/record_bytes.h"

namespace {

// Entry i starts at 8 + 147 * i, after the two head counts, so the third one (i = 2) starts at
// byte 302.
constexpr std::size_t kRecordEntry = 147;

// A reply with `total` and `count` in its head and `entries` record entries after it, each
// carrying its own number in its path.
sim::Bytes Reply(std::uint32_t total, std::uint32_t count, int entries, int first = 1) {
  // The size follows `entries`, not `count`, so a test can claim more entries than the reply
  // carries, or fewer.
  sim::Bytes bytes(8 + kRecordEntry * entries);
  test::PutU32(bytes, 0, total);
  test::PutU32(bytes, 4, count);
  for (int i = 0; i < entries; ++i) {
    test::PutText(bytes, 8 + kRecordEntry * i, "/mnt/sd/" + std::to_string(first + i) + ".krec");
    test::PutU32(bytes, 8 + kRecordEntry * i + 142, 1000u + i);
  }
  return bytes;
}

TEST(FileSearch, AsksFromTheFirstMissingEntryUntilTheTotal) {
  panel::FileSearch search;
  std::vector<std::uint32_t> asked;
  std::vector<std::string> paths;
  // Three rounds are enough; the bound of ten ends the test even if WantsMore() stays true.
  for (int round = 0; round < 10; ++round) {
    asked.push_back(search.NextIndex());
    // The reply is cut to what is left of 14, so the batches are 6, 6 and 2 and the indexes asked
    // for are 1, 7 and 13.
    const int left = 14 - static_cast<int>(search.Received());
    const int batch = std::min(left, 6);
    for (const auto& file :
         search.Take<panel::CfgVideoFile>(Reply(14, batch, batch, search.NextIndex()))) {
      paths.emplace_back(file.path.view());
    }
    if (!search.WantsMore()) break;
  }
  EXPECT_EQ(asked, (std::vector<std::uint32_t>{1, 7, 13}));
  ASSERT_EQ(paths.size(), 14u);
  EXPECT_EQ(paths.front(), "/mnt/sd/1.krec");
  EXPECT_EQ(paths.back(), "/mnt/sd/14.krec");
}

TEST(FileSearch, ReadsOnlyTheEntriesWithinTheReply) {
  struct Case {
    const char* name;
    sim::Bytes reply;
    std::size_t entries;
    bool more;
  } cases[] = {
      {"count beyond the payload", Reply(50, 6, 2), 2, true},
      {"a cut entry is not read",
       [] {
         // Three entries make 8 + 441 = 449 bytes. One byte less leaves 440 after the head, which
         // holds two whole entries of 147.
         sim::Bytes bytes = Reply(50, 3, 3);
         bytes.resize(bytes.size() - 1);
         return bytes;
       }(),
       2, true},
      {"no entries end the search", Reply(10, 0, 0), 0, false},
      {"a count of zero with entries behind it", Reply(10, 0, 3), 0, false},
      {"shorter than its head", sim::Bytes{1, 0, 0}, 0, false},
      {"the total reached", Reply(2, 2, 2), 2, false},
  };
  for (const Case& c : cases) {
    panel::FileSearch search;
    EXPECT_EQ(search.Take<panel::CfgVideoFile>(c.reply).size(), c.entries) << c.name;
    EXPECT_EQ(search.WantsMore(), c.more) << c.name;
    // Indexes count from 1, so after n entries the next is n + 1, and it stays at 1 when nothing
    // was taken.
    EXPECT_EQ(search.NextIndex(), c.entries + 1) << c.name;
  }
}

TEST(FileSearch, SnapshotEntriesAreShorter) {
  // Seven entries of 140 bytes make 980. Read at the record size of 147 they would give only six,
  // so the size check below tells the two layouts apart.
  sim::Bytes reply(8 + 140 * 7);
  test::PutU32(reply, 0, 7);
  test::PutU32(reply, 4, 7);
  // Only the last entry is filled, because an error in the entry size adds up and shows most
  // there.
  test::PutText(reply, 8 + 140 * 6, "last.jpg");
  test::PutU32(reply, 8 + 140 * 6 + 135, 4096);
  panel::FileSearch search;
  const auto files = search.Take<panel::CfgSnapshotFile>(reply);
  ASSERT_EQ(files.size(), 7u);
  EXPECT_EQ(files[6].path.view(), "last.jpg");
  EXPECT_EQ(files[6].size, 4096u);
  EXPECT_EQ(files[6].time.year, 0);
  EXPECT_FALSE(search.WantsMore());
}

}  // namespace
