#include "media/search/srch_file_dir.h"

#include <algorithm>

namespace media {
namespace {

constexpr std::uint32_t kFileFrames[] = {2, 8};

constexpr struct {
  int location;
  int fileType;
  std::uint16_t code;
} kCommands[] = {
    {SRCH_LOCATION_QUERY2, SRCH_FILE_TYPE1, 7},
    {SRCH_LOCATION_QUERY2, SRCH_FILE_TYPE2, 9},
    {SRCH_LOCATION_QUERY4, SRCH_FILE_TYPE1, 16},
    {SRCH_LOCATION_QUERY4, SRCH_FILE_TYPE2, 5},
};
constexpr std::uint16_t kUnknownTypeCode = 65535;

struct SrchFileDirReqRecord {
  core::DeviceId deviceId;
  std::int32_t selector2;
  std::int32_t selector1;
  ClientTime begin;
  ClientTime end;
  std::uint8_t reserved[16];
};
static_assert(sizeof(SrchFileDirReqRecord) == 88);

core::Command SearchCommand(int location, int fileType) {
  for (const auto& command : kCommands) {
    if (command.location == location && command.fileType == fileType) {
      return {core::CmdType::kQuery, command.code};
    }
  }
  return {core::CmdType::kQuery, kUnknownTypeCode};
}

ClientTime TimeAt(const SearchQuery& query, int secondOfDay) {
  return {.year = static_cast<std::uint16_t>(query.year),
          .month = static_cast<std::uint16_t>(query.month),
          .day = static_cast<std::uint16_t>(query.day),
          .hour = static_cast<std::uint16_t>(secondOfDay / 3600),
          .minute = static_cast<std::uint16_t>(secondOfDay % 3600 / 60),
          .second = static_cast<std::uint16_t>(secondOfDay % 60)};
}

}  // namespace

int CISrchFileDir::StartSearchFile(const SearchQuery& query) {
  return core::ToResult(StartWith([&] {
    if (server_.HasOwnServer()) EnableLookup();
    query_ = query;
    return true;
  }));
}

core::CChannel::Attempt CISrchFileDir::SendRequest() {
  const SrchFileDirReqRecord request{deviceId_, query_.selector2, query_.selector1,
                                     TimeAt(query_, query_.beginSecond),
                                     TimeAt(query_, query_.endSecond)};
  return SendQuery(SearchCommand(location_, fileType_), core::AsBytes(request), NET_ERR_RETRY_RECV);
}

void CISrchFileDir::OnRecvData(const core::DataFrame& frame) {
  if (std::ranges::count(kFileFrames, frame.words.kind) == 0) return;
  if (const auto found = core::ReadRecord<SrchFileSvrRecord>(frame.data)) DeliverFile(*found);
}

}  // namespace media
