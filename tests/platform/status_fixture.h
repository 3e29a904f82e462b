#pragma once

#include "sim/services/vehicles.h"
#include "tests/platform/transfer_fixture.h"

namespace test {

// An open status poller that has a callback and no devices.
class StatusFixture : public TransferFixture {
 protected:
  static constexpr VehiDeviceId kCars[] = {"CAR1", "CAR2"};

  StatusFixture() {
    sim::ServeVehicleStatus(platform_, {});
    EXPECT_EQ(KELPRA_VSOpenVehiStatus(poller_.Out()), 0);
    EXPECT_EQ(KELPRA_VSSetStatusCB(poller_, this, OnStatus), 0);
  }

  void Start(const VehiDeviceId* devices, int count) {
    EXPECT_EQ(KELPRA_VSSetStatusDevice(poller_, devices, count), 0);
    EXPECT_EQ(KELPRA_VSStartVSChan(poller_), 0);
  }

  std::size_t restSize_ = 0;           // how much the server sends behind the records
  sim::Journal<sim::Bytes> statuses_;  // the count, the records and the rest of each callback
  OwnedHandle poller_{KELPRA_VSCloseVehiStatus};

 private:
  static void CLIENT_CALL OnStatus(const void* records, const void* rest, int count, void* user) {
    auto& self = *static_cast<StatusFixture*>(user);
    self.statuses_.Add(
        sim::Join({sim::U32(count), BytesAt(records, count * 104), BytesAt(rest, self.restSize_)}));
  }
};

}  // namespace test
