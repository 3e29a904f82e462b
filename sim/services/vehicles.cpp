/*
 * Answers status polls by looking up each device id of the request in a fixed map; the records
 * follow the order of the ids.
 */
#include "sim/services/vehicles.h"

namespace sim {
namespace {

constexpr std::size_t kFirstDeviceOffset = 8;
constexpr std::size_t kDeviceIdSize = 32;

}  // namespace

void ServeVehicleStatus(Platform& platform, std::map<std::string, Bytes> records, Bytes rest) {
  platform.directory.OnRequest(kVehicleStatus, [=](const Packet& request, Connection& connection) {
    Bytes body;
    // Ids take 32 bytes each from offset 8, so a body of 72 bytes asks for two devices.
    for (std::size_t at = kFirstDeviceOffset; at < request.body.size(); at += kDeviceIdSize) {
      const auto found = records.find(TextAt(request.body, at, kDeviceIdSize));
      Bytes record = found == records.end() ? Bytes() : found->second;
      record.resize(kStatusRecordSize);
      Append(body, record);
    }
    Append(body, rest);
    connection.Send(Answer(request, 0, body));
  });
}

}  // namespace sim
