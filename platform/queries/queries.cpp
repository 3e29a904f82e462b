#include "platform/queries/queries.h"

#include <span>

namespace platform {
namespace {

constexpr core::Command kTrackCommand{core::CmdType::kQuery, 1};
constexpr core::Command kAlarmCommand{core::CmdType::kQuery, 3};
constexpr core::Command kTransPortCommand{core::CmdType::kQuery, 11};

enum DataKind : std::uint32_t {
  kAlarmData = 4,
  kTrackData = 6,
  kTransPortData = 18,
  kTrackCount = 19,
  kAlarmCount = 20,
};

// The alarm types follow, and then the devices.
struct AlarmRequest {
  std::int32_t deviceCount;
  std::int32_t typeCount;
  ClientTime begin;
  ClientTime end;
  std::array<std::uint32_t, 2> options;
};
static_assert(sizeof(AlarmRequest) == 48);

struct TrackRequest {
  core::DeviceId deviceId;
  ClientTime begin;
  ClientTime end;
  std::uint32_t params[3];
};
static_assert(sizeof(TrackRequest) == 76);

// The devices follow.
struct TransPortRequest {
  std::int32_t deviceCount;
  std::uint32_t param;
  ClientTime begin;
  ClientTime end;
  std::uint32_t reserved[2];
};
static_assert(sizeof(TransPortRequest) == 48);

bool IsList(const void* items, int count) { return count == 0 || (count > 0 && items); }

void AppendDevices(core::Buffer& body, DeviceIdList devices, int count) {
  for (const auto& text : std::span(devices, count)) {
    core::Append(body, core::AsBytes(core::DeviceId(core::BoundedText(text, sizeof text))));
  }
}

}  // namespace

bool CIAlarmQuery::StartAlarmQuery(DeviceIdList devices, int deviceCount,
                                   const std::uint32_t* types, int typeCount,
                                   const ClientTime* begin, const ClientTime* end) {
  if (!IsList(devices, deviceCount) || !IsList(types, typeCount) || !begin || !end) return false;
  core::Buffer body = core::Concat(AlarmRequest{deviceCount, typeCount, *begin, *end, options_});
  for (const std::uint32_t type : std::span(types, typeCount)) {
    core::Append(body, core::AsBytes(type));
  }
  AppendDevices(body, devices, deviceCount);
  return StartQuery(kAlarmCommand, std::move(body));
}

void CIAlarmQuery::OnRecvData(const core::DataFrame& frame) {
  if (frame.words.kind == kAlarmData && frame.data.size() == QUERY_ALARM_RECORD_SIZE) {
    onData_.CallIfUserSet(PadForHost(frame.data));
  } else if (frame.words.kind == kAlarmCount) {
    const AlarmCountInfo info{PadForHost(frame.data)};
    onCount_.CallIfUserSet(&info);
  }
}

bool CIUsrLogQuery::StartUsrLogQuery(const std::uint32_t* types, int typeCount,
                                     const ClientTime* begin, const ClientTime* end) {
  return IsList(types, typeCount) && begin && end && Start();
}

core::CChannel::Attempt CIUsrLogQuery::SendRequest() {
  Connect();
  return {};
}

bool CIVehiTrack::StartVehiTrack(const char* deviceId, const ClientTime* begin,
                                 const ClientTime* end, std::uint32_t param1, std::uint32_t param2,
                                 std::uint32_t param3) {
  if (!deviceId || !begin || !end) return false;
  const TrackRequest request{
      core::BoundedText(deviceId, sizeof(core::DeviceId)), *begin, *end, {param1, param2, param3}};
  return StartQuery(kTrackCommand, core::Concat(request));
}

void CIVehiTrack::OnRecvData(const core::DataFrame& frame) {
  if (frame.words.kind == kTrackData) onData_.Call(PadForHost(frame.data));
  if (frame.words.kind == kTrackCount) onCount_.Call(PadForHost(frame.data));
}

bool CITransPort::StartTransPort(DeviceIdList devices, int deviceCount, std::uint32_t param,
                                 const ClientTime* begin, const ClientTime* end) {
  if (!IsList(devices, deviceCount) || !begin || !end) return false;
  core::Buffer body = core::Concat(TransPortRequest{deviceCount, param, *begin, *end});
  AppendDevices(body, devices, deviceCount);
  return StartQuery(kTransPortCommand, std::move(body));
}

void CITransPort::OnRecvData(const core::DataFrame& frame) {
  if (frame.words.kind == kTransPortData) onData_.CallIfUserSet(PadForHost(frame.data));
}

}  // namespace platform
