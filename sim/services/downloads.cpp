#include "sim/services/downloads.h"

namespace sim {
namespace {

Bytes TwoTables(const std::vector<Bytes>& first, const std::vector<Bytes>& second,
                const Bytes& afterCounts = {}) {
  Bytes body = Join({U32(first.size()), U32(second.size()), afterCounts});
  for (const Bytes& record : first) Append(body, record);
  for (const Bytes& record : second) Append(body, record);
  return body;
}

Bytes ShieldsBody(const std::vector<std::uint32_t>& shields) {
  Bytes body = U32(shields.size());
  for (const std::uint32_t shield : shields) Append(body, U32(shield));
  return body;
}

Bytes UserInfoBody(const std::map<int, Bytes>& sections) {
  std::uint32_t flags = 0;
  Bytes contents;
  for (const auto& [section, bytes] : sections) {
    flags |= 1u << section;
    Append(contents, bytes);
  }
  return Join({U32(flags), contents});
}

}  // namespace

void ServeDownloads(Platform& platform, const Downloads& downloads) {
  Server& server = platform.directory;
  server.AnswerRequest(kAppInfo, 0, downloads.appInfo);
  server.AnswerRequest(kDeviceList, 0,
                       TwoTables(downloads.deviceRecords, downloads.longDeviceRecords));
  server.AnswerRequest(kAlarmShields, 0, ShieldsBody(downloads.alarmShields));
  server.AnswerRequest(kMapTable, 0, TwoTables(downloads.mapTabs, downloads.mapLines, Zeros(4)));
  server.AnswerRequest(kAddMapLine, 0, U32(downloads.addedLineNumber));
  server.AnswerRequest(kUserInfo, 0, UserInfoBody(downloads.userInfo));
  server.OnRequest(kUserTransparent, [](const Packet& request, Connection& connection) {
    connection.Send(Answer(request, 0, request.body));
  });
}

}  // namespace sim
