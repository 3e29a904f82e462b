/*
 * Answers queries with fixed bytes built once, when the query is set up: an optional count frame,
 * a data frame for each record in the order given, and an end frame. Later changes to the caller's
 * records do not reach the answer.
 */
#include "sim/services/queries.h"

namespace sim {
namespace {

enum DataKind : std::uint32_t {
  kAlarm = 4,
  kTrackPoint = 6,
  kTransPortData = 18,
  kTrackCount = 19,
  kAlarmCount = 20,
};

void ServeQuery(Platform& platform, Route route, std::optional<DataKind> countKind,
                DataKind recordKind, const std::vector<Bytes>& records) {
  // With no records the count frame still goes out, holding 0.
  Bytes frames = countKind ? DataFrameBytes(0, *countKind, U32(records.size())) : Bytes();
  for (const Bytes& record : records) Append(frames, DataFrameBytes(0, recordKind, record));
  Append(frames, FrameBytes(kEndFrame));
  platform.directory.AnswerRequest(route, 0, {}, frames);
}

}  // namespace

void ServeAlarmQuery(Platform& platform, const std::vector<Bytes>& alarms) {
  ServeQuery(platform, kAlarmQuery, kAlarmCount, kAlarm, alarms);
}

void ServeTrackQuery(Platform& platform, const std::vector<Bytes>& points) {
  ServeQuery(platform, kTrackQuery, kTrackCount, kTrackPoint, points);
}

void ServeTransPortQuery(Platform& platform, const std::vector<Bytes>& records) {
  ServeQuery(platform, kTransPortQuery, std::nullopt, kTransPortData, records);
}

}  // namespace sim
