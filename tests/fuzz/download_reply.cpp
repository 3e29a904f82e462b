// The bodies of the download replies. The records that come out lie in the body, one after the
// other, each of its kind's size, and never more than the body holds.
#include <map>

#include "kelpra/downloads.h"
#include "platform/downloads/replies.h"
#include "tests/fuzz/fuzz.h"

namespace {

using namespace sim;
using platform::DownRecords;

// The values double as indexes into kRecordSizes, and kOps, being last, is their number.
enum Op : std::uint8_t { kDevList, kArmShield, kMapTab, kUserInfo, kOps };

// One map for each Op, in the enum's order, from a record's kind to its exact size in bytes. A new
// Op needs its entry at the same place.
const std::map<int, std::size_t> kRecordSizes[] = {
    {{DOWN_MSG_RECORD, DOWN_DEV_RECORD_SIZE}, {DOWN_MSG_LONG_RECORD, DOWN_DEV_LONG_RECORD_SIZE}},
    {{DOWN_MSG_RECORD, 4}},
    {{DOWN_MSG_MAP_TAB, DOWN_MAP_TAB_SIZE}, {DOWN_MSG_MAP_LINE, DOWN_MAP_LINE_SIZE}},
    {{0, 4}, {1, 1028}, {2, 144}, {3, 552}, {4, 4}, {5, 28}},
};

// The default stands for kUserInfo alone, since the caller reduces the op modulo kOps.
std::optional<DownRecords> Parse(Op op, core::Bytes body) {
  switch (op) {
    case kDevList: return platform::ParseDevList(body);
    case kArmShield: return platform::ParseArmShield(body);
    case kMapTab: return platform::ParseMapTab(body);
    default: return platform::ParseUserInfo(body);
  }
}

// The records follow the head (counts, or flags) without a gap.
void CheckRecords(Op op, const Bytes& body, const DownRecords& records) {
  // Null until the first record has been seen: heads differ in length, so the first record is held
  // only to the body's bounds, and each later one must start where its predecessor ended.
  const std::uint8_t* next = nullptr;
  for (const platform::DownRecord& record : records) {
    const auto size = kRecordSizes[op].find(record.kind);
    // The kind is looked up first, so that an unknown one fails the check before its size is read.
    fuzz::Check(size != kRecordSizes[op].end() && record.bytes.size() == size->second,
                "a record of the wrong kind or size");
    fuzz::Check(!next || record.bytes.data() == next, "a gap between records");
    next = record.bytes.data() + record.bytes.size();
    fuzz::Check(record.bytes.data() >= body.data() && next <= body.data() + body.size(),
                "a record outside the body");
  }
}

}  // namespace

std::vector<Bytes> fuzz::Seeds() {
  return {
      Join({U8(kDevList), U32(2), U32(1), Zeros(2 * DOWN_DEV_RECORD_SIZE),
            Zeros(DOWN_DEV_LONG_RECORD_SIZE)}),
      Join({U8(kArmShield), U32(3), U32(1), U32(2), U32(3)}),
      Join({U8(kMapTab), U32(1), U32(0), U32(0), Zeros(DOWN_MAP_TAB_SIZE)}),
      Join({U8(kUserInfo), U32(0x25), Zeros(4 + 552 + 28)}),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the parser, so 6 gives 6 % 4 = 2, kMapTab, and the rest is the body. A
  // body that the parser refuses is no failure.
  const Op op = static_cast<Op>(data[0] % kOps);
  const Bytes body(data + 1, data + size);
  if (const auto records = Parse(op, body)) CheckRecords(op, body, *records);
  return 0;
}
