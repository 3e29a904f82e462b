/*
 * Covers two ways in which vehicle data reaches a host. Vehicle status is polled from the
 * simulated directory: a start sends one request with the device list, and the reply goes to the
 * callback as records and a rest. Running data and alarms are pushed: MIRREL_PostItem puts an item
 * into libmirrel's queue, and each handle passes on what its own device list selects. Since
 * silence is often the expected result, a marker handle at the end of the queue tells when a round
 * of items has been dealt with.
 */
#include <cstring>

#include "mirrel.h"
#include "tests/platform/status_fixture.h"

namespace test {
namespace {

using namespace sim;
using Texts = std::vector<std::string>;
using VehicleStatus = StatusFixture;

TEST_F(VehicleStatus, EachStartPollsAtOnceAndHandsOnTheRecordsAndTheRest) {
  restSize_ = 4;
  ServeVehicleStatus(platform_, {{"CAR1", Noise(104, 1)}, {"CAR2", Noise(104, 2)}}, Text("rest"));
  // Listed in the opposite order to the served records, with text behind the terminator of the
  // second id. The request carries the 64 bytes of the array unchanged, that text included, and
  // the records come back in the order asked for.
  const VehiDeviceId devices[] = {"CAR2", "CAR1\0behind its end"};
  Start(devices, 2);
  EXPECT_EQ(KELPRA_VSStartVSChan(poller_), 1);

  const auto request = platform_.directory.AwaitRequest(kVehicleStatus);
  EXPECT_EQ(request.packet, Request({2, 13}, Join({U32(2), U32(0), BytesAt(devices, 64)})));
  EXPECT_EQ(statuses_.Await(1).at(0), Join({U32(2), Noise(104, 2), Noise(104, 1), Text("rest")}));
  EXPECT_TRUE(request.connection->AwaitOver());

  EXPECT_EQ(KELPRA_VSStopVSChan(poller_), 0);
  EXPECT_EQ(KELPRA_VSStopVSChan(poller_), 1);
  // The answer has result code 9 and 108 bytes: one record of 104 and a rest of 4.
  platform_.directory.AnswerRequest(kVehicleStatus, 9, Noise(108));
  Start(kCars, 1);
  EXPECT_EQ(statuses_.Await(2).at(1), Join({U32(1), Noise(108)})) << "whatever the result";
}

TEST_F(VehicleStatus, ClosingEndsAPollThatIsUnderWay) {
  // The request is taken but never answered, so the poll is still waiting when the handle is
  // closed.
  platform_.directory.OnRequest(kVehicleStatus, {});
  Start(kCars, 2);
  const auto request = platform_.directory.AwaitRequest(kVehicleStatus);
  poller_.Close();
  // Closing has to drop the open connection too, and no callback may come for the abandoned poll.
  EXPECT_TRUE(request.connection->AwaitOver());
  EXPECT_EQ(statuses_.Count(), 0u);
}

// Holds one handle for running data and one for alarms, which share the journal heard_, and a
// marker with a journal of its own.
class Subscriptions : public LoggedInFixture {
 protected:
  Subscriptions() {
    EXPECT_EQ(KELPRA_VROpenVehiRun(running_.Out()), 0);
    EXPECT_EQ(KELPRA_VAOpenVehiAlarm(alarms_.Out()), 0);
    KELPRA_VRSetRunningCB(running_, &heard_, OnRunning);
    KELPRA_VASetAlarmInfoCB(alarms_, &heard_, OnAlarm);

    // It is last in libmirrel's one queue, and so shows when the others have had their turn.
    KELPRA_VROpenVehiRun(marker_.Out());
    KELPRA_VRSetRunningCB(marker_, &marks_, OnRunning);
    KELPRA_VRAddDevice(marker_, 0, "MARK");
    KELPRA_VRStartVRChan(marker_);
  }

  // What the host hears when each of the devices sends one item of each type.
  Texts HeardFrom(const Texts& devices) {
    // Cleared first, so that the result holds this round's items alone.
    heard_.Clear();
    marks_.Clear();
    for (const std::string& device : devices) {
      const std::string run = "run " + device, alarm = "alarm " + device;
      // Running data is posted with its terminator, because OnRunning is given no length. Alarms
      // are posted without one, because OnAlarm is.
      MIRREL_PostItem(2, device.c_str(), run.c_str(), run.size() + 1);
      MIRREL_PostItem(3, device.c_str(), alarm.data(), alarm.size());
    }
    // Posted behind the other items. Once it has been heard, those have been through the queue, so
    // even an empty heard_ is final and no time-out is needed. This relies on marker_ being opened
    // after the other handles.
    MIRREL_PostItem(2, "MARK", "", 1);
    EXPECT_EQ(marks_.Await(1).size(), 1u);
    return heard_.All();
  }

  static void CLIENT_CALL OnRunning(ClientValue text, void* user) {
    static_cast<Journal<std::string>*>(user)->Add(reinterpret_cast<const char*>(text));
  }
  static void CLIENT_CALL OnAlarm(ClientValue text, ClientValue length, void* user) {
    static_cast<Journal<std::string>*>(user)->Add({reinterpret_cast<const char*>(text), length});
  }

  Journal<std::string> heard_;
  Journal<std::string> marks_;
  OwnedHandle running_{KELPRA_VRCloseVehiRun};
  OwnedHandle alarms_{KELPRA_VACloseVehiAlarm};
  OwnedHandle marker_{KELPRA_VRCloseVehiRun};
};

TEST_F(Subscriptions, RunningDataFollowsTheKeys) {
  EXPECT_EQ(KELPRA_VRAddDevice(running_, 5, "A"), 0);
  EXPECT_EQ(KELPRA_VRAddDevice(running_, -3, "B"), 0);
  // Key 5 is taken, so C is refused and A stays in place, as the round after the start shows.
  EXPECT_EQ(KELPRA_VRAddDevice(running_, 5, "C"), 1);
  // Devices can be added before the start, but nothing is passed on until then.
  EXPECT_EQ(HeardFrom({"A"}), Texts{});

  EXPECT_EQ(KELPRA_VRStartVRChan(running_), 0);
  EXPECT_EQ(KELPRA_VRStartVRChan(running_), 1);
  EXPECT_EQ(HeardFrom({"A", "B", "C"}), (Texts{"run A", "run B"}));

  EXPECT_EQ(KELPRA_VRDelDevice(running_, 5), 0);
  EXPECT_EQ(KELPRA_VRDelDevice(running_, 5), 1);
  EXPECT_EQ(HeardFrom({"A", "B"}), Texts{"run B"});
  EXPECT_EQ(KELPRA_VRDelDevice(running_, -3), 0);
  // An empty list selects nothing, rather than everything.
  EXPECT_EQ(HeardFrom({"A", "B"}), Texts{});

  // The key is free again after its deletion. C is listed now, so the silence below comes from the
  // stop.
  KELPRA_VRAddDevice(running_, 5, "C");
  EXPECT_EQ(KELPRA_VRStopVRChan(running_), 0);
  EXPECT_EQ(KELPRA_VRStopVRChan(running_), 1);
  EXPECT_EQ(HeardFrom({"C"}), Texts{});
}

TEST_F(Subscriptions, AlarmsFollowTheLastList) {
  const std::string longest(31, 'x');
  VehiDeviceId devices[] = {"A", ""};
  // Fills the id to its last byte and leaves no terminator. It must be taken as its first 31
  // characters, which is what longest holds.
  std::memset(devices[1], 'x', 32);
  EXPECT_EQ(KELPRA_VAStartVAChan(alarms_), 0);
  EXPECT_EQ(KELPRA_VASetAlarmDevice(alarms_, devices, 2), 0);
  EXPECT_EQ(HeardFrom({"A", "B", longest}), (Texts{"alarm A", "alarm " + longest}));

  // A negative count is accepted and empties the list.
  EXPECT_EQ(KELPRA_VASetAlarmDevice(alarms_, devices, -1), 0);
  EXPECT_EQ(HeardFrom({"A"}), Texts{});
  KELPRA_VASetAlarmDevice(alarms_, devices, 1);
  EXPECT_EQ(KELPRA_VAStopVAChan(alarms_), 0);
  EXPECT_EQ(HeardFrom({"A"}), Texts{});

  KELPRA_VAStartVAChan(alarms_);
  // The list outlives the stop and start. It was last set with a count of 1, so the second id is
  // no longer part of it.
  EXPECT_EQ(HeardFrom({"A", longest}), Texts{"alarm A"});
  alarms_.Close();
  EXPECT_EQ(HeardFrom({"A"}), Texts{});
}

TEST_F(Subscriptions, BadHandlesAndPointersAreRefused) {
  // These calls take nothing but a handle, which lets one loop cover them.
  for (const auto call : {KELPRA_VSStartVSChan, KELPRA_VSStopVSChan, KELPRA_VSCloseVehiStatus,
                          KELPRA_VRStartVRChan, KELPRA_VAStopVAChan, KELPRA_VACloseVehiAlarm}) {
    EXPECT_EQ(call(0), 1);
  }
  EXPECT_EQ(KELPRA_VROpenVehiRun(nullptr), 1);
  EXPECT_EQ(KELPRA_VRAddDevice(running_, 1, nullptr), 1);
  // A valid handle of another kind is refused like a bad one.
  EXPECT_EQ(KELPRA_VRAddDevice(alarms_, 1, "A"), 1);
  EXPECT_EQ(KELPRA_VASetAlarmDevice(alarms_, nullptr, 1), 1);
  // A null list is allowed when the count is 0, as there is nothing to read from it.
  EXPECT_EQ(KELPRA_VASetAlarmDevice(alarms_, nullptr, 0), 0);
}

}  // namespace
}  // namespace test
