#include "platform/downloads/replies.h"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "kelpra/downloads.h"

namespace platform {
namespace {

struct DevListHead {
  std::uint32_t recordCount;
  std::uint32_t longRecordCount;
};
static_assert(sizeof(DevListHead) == 8);

struct MapTabHead {
  std::uint32_t tabCount;
  std::uint32_t lineCount;
  std::uint32_t reserved;
};
static_assert(sizeof(MapTabHead) == 12);

// Section n is there when bit n of the reply's flags is set.
constexpr std::array<std::size_t, 6> kUserInfoSectionSizes = {4, 1028, 144, 552, 4, 28};

// Records of one kind, one after the other.
struct Table {
  int kind;
  std::uint32_t count;
  std::size_t recordSize;
};

std::optional<DownRecords> SplitTables(core::Bytes bytes, std::initializer_list<Table> tables) {
  DownRecords records;
  for (const Table& table : tables) {
    // Divided, because the product of a hostile count could wrap.
    if (table.count > bytes.size() / table.recordSize) return std::nullopt;
    for (std::uint32_t i = 0; i < table.count; ++i) {
      records.push_back({table.kind, bytes.first(table.recordSize)});
      bytes = bytes.subspan(table.recordSize);
    }
  }
  return records;
}

}  // namespace

std::optional<DownRecords> ParseDevList(core::Bytes body) {
  const auto head = core::TakeRecord<DevListHead>(body);
  if (!head) return std::nullopt;
  return SplitTables(body,
                     {{DOWN_MSG_RECORD, head->recordCount, DOWN_DEV_RECORD_SIZE},
                      {DOWN_MSG_LONG_RECORD, head->longRecordCount, DOWN_DEV_LONG_RECORD_SIZE}});
}

std::optional<DownRecords> ParseArmShield(core::Bytes body) {
  const auto count = core::TakeRecord<std::uint32_t>(body);
  if (!count) return std::nullopt;
  return SplitTables(body, {{DOWN_MSG_RECORD, *count, sizeof(std::uint32_t)}});
}

std::optional<DownRecords> ParseMapTab(core::Bytes body) {
  const auto head = core::TakeRecord<MapTabHead>(body);
  if (!head) return std::nullopt;
  return SplitTables(body, {{DOWN_MSG_MAP_TAB, head->tabCount, DOWN_MAP_TAB_SIZE},
                            {DOWN_MSG_MAP_LINE, head->lineCount, DOWN_MAP_LINE_SIZE}});
}

DownRecords ParseUserInfo(core::Bytes body) {
  const std::uint32_t flags = core::TakeRecord<std::uint32_t>(body).value_or(0);
  DownRecords sections;
  for (int section = 0; section < std::ssize(kUserInfoSectionSizes); ++section) {
    if (!(flags >> section & 1)) continue;
    const std::size_t size = kUserInfoSectionSizes[section];
    if (size > body.size()) break;
    sections.push_back({section, body.first(size)});
    body = body.subspan(size);
  }
  return sections;
}

}  // namespace platform
