#include "media/search/srch_file_data.h"

namespace media {
namespace {

constexpr std::uint32_t kFileFrame = 1;

struct SrchFileReqRecord {
  core::StreamRequestKind kind;
  core::DeviceId deviceId;
  std::int32_t selector2;
  std::int32_t year;
  std::int32_t month;
  std::int32_t day;
  std::uint16_t selector1;
  std::uint16_t fileType;
  std::int32_t beginSecond;
  std::int32_t endSecond;
  std::uint8_t reserved[300];
};
static_assert(sizeof(SrchFileReqRecord) == 364);

}  // namespace

int CISrchFileData::StartSearchFile(const SearchQuery& query) {
  const bool started = StartWith([&] {
    query_ = query;
    delivered_.clear();
    SetRequest(SrchFileReqRecord{.kind = core::STREAM_REQ_SEARCH_FILE,
                                 .deviceId = deviceId_,
                                 .selector2 = query.selector2,
                                 .year = query.year,
                                 .month = query.month,
                                 .day = query.day,
                                 .selector1 = static_cast<std::uint16_t>(query.selector1),
                                 .fileType = static_cast<std::uint16_t>(fileType_),
                                 .beginSecond = query.beginSecond,
                                 .endSecond = query.endSecond});
    return true;
  });
  return started ? 1 : 0;
}

void CISrchFileData::OnRecvData(const core::DataFrame& frame) {
  if (frame.words.kind != kFileFrame) return;
  auto found = core::ReadRecord<SrchFileSvrRecord>(frame.data);
  if (!found || !delivered_.emplace(found->name.view()).second) return;
  found->valueF = SRCH_LOCATION_DATA;
  DeliverFile(*found);
}

}  // namespace media
