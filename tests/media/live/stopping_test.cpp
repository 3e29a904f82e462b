// Stop, Close and un-initialising at any moment, and exports that are called from callbacks.
#include <atomic>
#include <thread>

#include "tests/media/live/live_fixture.h"

namespace test {
namespace {

using namespace sim;
using namespace std::chrono_literals;

// Runs live objects against a local server and stops, closes or un-initialises them while their
// callbacks are running. A test stores a lambda in `onCallback_`, and Hook registers three static
// functions that get the fixture back from the user pointer and tell the lambda which kind of
// callback it was. The lambda may run on the library's threads, so the flags and counters it
// shares with a test are atomics or a Journal. `onCallback_` has to be filled before Hook and the
// start, because calling an empty std::function throws.
class LiveStopping : public LiveTest {
 protected:
  enum class Source { kMessage, kData, kPlugIn };

  LiveStopping() { Serve({.h264 = ReadClip("road.h264"), .paced = false}); }
  // Closes here and not in a base, because the callbacks use `onCallback_`, which is gone by the
  // time the base destructors run.
  ~LiveStopping() override { Close(); }

  // Has every callback of the object run `onCallback_`.
  void Hook(ClientHandle handle) {
    STRAVO_SetRealMsgCallBack(handle, this, OnMessage);
    STRAVO_SetRealDataCallBack(handle, this, OnData);
    // This export takes the user pointer and the function as numbers, hence Value.
    STRAVO_SetRealDisplayCallBack(handle, Value(this), Value(OnDisplay));
  }

  static void CallHarmlessExports(ClientHandle handle) {
    std::uint32_t rate = 0;
    EXPECT_EQ(STRAVO_GetFlowRate(handle, &rate), 0);
    EXPECT_EQ(STRAVO_PlaySound(handle, 0), 0);
    EXPECT_EQ(STRAVO_SetRealServer(handle, "", 0, 0), 0);
    EXPECT_EQ(STRAVO_AdjustedWndRect(handle), 0);
    EXPECT_NE(STRAVO_CaptureBMP(handle, "missing/picture.bmp"), 0);
    // The result is left unchecked because it depends on the moment: without a connection the
    // command is refused with 1.
    STRAVO_PtzCtrl(handle, 1, 2, 3);
    // Also unchecked: 0 with a view open, 1 without.
    STRAVO_SetVolume(handle, 50);
    STRAVO_SetRealDecCallBack(handle, 0, 0);
    STRAVO_SetSession(kSession);
  }

  // Goes through all connections the server has noted, so one left open by an earlier round fails
  // the test too.
  void ExpectConnectionsToEnd() {
    for (const auto& connection : platform.media.connections().All()) {
      EXPECT_TRUE(connection->AwaitOver());
    }
  }

  std::function<void(Source)> onCallback_;

 private:
  static void CLIENT_CALL OnMessage(std::int32_t, void* user) {
    static_cast<LiveStopping*>(user)->onCallback_(Source::kMessage);
  }
  static void CLIENT_CALL OnData(const std::uint8_t*, std::uint32_t, std::uint32_t, std::uint32_t,
                                 std::uint32_t, void* user) {
    static_cast<LiveStopping*>(user)->onCallback_(Source::kData);
  }
  static void CLIENT_CALL OnDisplay(const TalvirDisplay*, void* user) {
    static_cast<LiveStopping*>(user)->onCallback_(Source::kPlugIn);
  }
};

TEST_F(LiveStopping, NoCallbackOutlastsAStopOrCloseAtAnyMoment) {
  std::atomic<bool> stopped = true;
  onCallback_ = [&](Source) {
    CallHarmlessExports(live);
    EXPECT_FALSE(stopped);
  };
  for (int round = 0; round < 60; ++round) {
    Hook(live);
    // Cleared before the start, since a callback may come before StartRealPlay has returned.
    stopped = false;
    ASSERT_EQ(STRAVO_StartRealPlay(live, round % 2 ? Window() : nullptr), 0);
    // Grows with the square of the round: 0 at first, 1 ms in round 10 and 34.81 ms in round 59.
    // The stop thus lands at many different points, most closely spaced just after the start.
    std::this_thread::sleep_for(round * round * 10us);
    // Every third round closes and every second one has a window, so any six rounds in a row cover
    // all four combinations.
    EXPECT_EQ(round % 3 ? STRAVO_StopRealPlay(live) : STRAVO_CloseRealPlay(live), 0);
    stopped = true;
    // The lambda refers to `live` itself and so follows the new handle. The new object has no
    // callbacks until Hook runs at the top of the next round.
    if (round % 3 == 0) STRAVO_OpenRealPlay("CAR1", 0, 0, 0, 0, &live);
  }
  ExpectConnectionsToEnd();
}

TEST_F(LiveStopping, ACallbackCanUseTheObjectWhileAStopWaitsForIt) {
  for (const Source source : {Source::kMessage, Source::kData, Source::kPlugIn}) {
    Journal<bool> entered;
    std::atomic<bool> stopCalled = false;
    std::atomic<bool> left = false;
    onCallback_ = [&](Source from) {
      // Only the first callback of the wanted kind is held up. Once `left` is set, later ones
      // return at once and cannot delay the stop.
      if (from != source || left) return;
      entered.Add(true);
      Eventually([&] { return stopCalled.load(); });
      std::this_thread::sleep_for(50ms);  // for Stop to get as far as it can
      CallHarmlessExports(live);
      left = true;
    };
    Hook(live);
    STRAVO_StartRealPlay(live, Window());
    EXPECT_EQ(entered.Await(1).size(), 1u);
    // Set before the call, because Stop returns only after the callback has, and the callback is
    // waiting for this flag.
    stopCalled = true;
    EXPECT_EQ(STRAVO_StopRealPlay(live), 0);
    // Shows that Stop waited. It also means that no callback still uses this round's locals when
    // they go out of scope.
    EXPECT_TRUE(left);
  }
}

TEST_F(LiveStopping, ACallbackCanStopItsObjectAndStartItAgain) {
  for (const Source source : {Source::kMessage, Source::kData}) {
    Journal<bool> stops;
    onCallback_ = [&](Source from) {
      if (from != source) return;
      // A stop made inside a callback cannot wait for that callback to end, or it would wait for
      // itself.
      EXPECT_EQ(STRAVO_StopRealPlay(live), 0);
      // The count is 0 and 1 in the first two callbacks, which restart the object, and 2 in the
      // third, which leaves it stopped. That is why the Stop at the end of the round returns 1.
      if (stops.Count() < 2) {
        EXPECT_EQ(STRAVO_StartRealPlay(live, nullptr), 0);
      }
      stops.Add(true);
    };
    Hook(live);
    STRAVO_StartRealPlay(live, nullptr);
    stops.Await(3);
    ExpectConnectionsToEnd();
    EXPECT_EQ(STRAVO_StopRealPlay(live), 1);
    EXPECT_EQ(stops.Count(), 3u);
  }
}

TEST_F(LiveStopping, SeveralThreadsCanStartAndStopOneObject) {
  onCallback_ = [&](Source) { CallHarmlessExports(live); };
  Hook(live);
  std::atomic<int> running = 0;
  const auto churn = [&] {
    for (int round = 0; round < 40; ++round) {
      // Another thread may have started the object already, so only starts and stops that succeed
      // are counted. They must cancel out, as each thread ends with a stop.
      if (STRAVO_StartRealPlay(live, Window()) == 0) ++running;
      std::this_thread::sleep_for(round * 100us);
      round % 2 ? STRAVO_StartView(live, Window()) : STRAVO_StopView(live);
      Hook(live);
      if (STRAVO_StopRealPlay(live) == 0) --running;
    }
  };
  {
    // The block ends the lifetime of the threads, and a jthread joins when destroyed, so the count
    // is final when it is checked.
    const std::jthread threads[] = {std::jthread(churn), std::jthread(churn), std::jthread(churn)};
  }
  EXPECT_EQ(running, 0);
  ExpectConnectionsToEnd();
}

TEST_F(LiveStopping, ASlowCallbackHoldsUpNeitherOtherObjectsNorItsOwnCameraCommands) {
  // More than the thread pool has threads.
  ClientHandle slow[3];
  std::atomic<bool> blocked = true;
  Journal<bool> entered;
  onCallback_ = [&](Source from) {
    if (from != Source::kData) return;
    entered.Add(true);
    Eventually([&] { return !blocked; });
    std::this_thread::sleep_for(1ms);
  };
  for (ClientHandle& handle : slow) {
    STRAVO_OpenRealPlay("SLOW", 0, 0, 0, 0, &handle);
    Hook(handle);
    STRAVO_StartRealPlay(handle, nullptr);
  }
  entered.Await(std::size(slow));
  STRAVO_SetRealDataCallBack(live, nullptr, nullptr);
  Play();
  // Still one callback for each slow object: while its first is held up, it gets no second.
  EXPECT_EQ(entered.Count(), std::size(slow));
  STRAVO_StopRealPlay(live);

  // Must come before the closes below, since a close waits for the callback in progress.
  blocked = false;
  EXPECT_EQ(STRAVO_PtzCtrl(slow[0], 4, 5, 6), 0);
  EXPECT_EQ(AwaitFields("PtzCtrl", 1), Texts{"4,5,6"});
  for (const ClientHandle handle : slow) STRAVO_CloseRealPlay(handle);
}

TEST_F(LiveStopping, ObjectsOutliveUnInitialize) {
  std::atomic<bool> initialized = true;
  std::atomic<int> shown = 0;
  onCallback_ = [&](Source from) {
    CallHarmlessExports(live);
    EXPECT_TRUE(initialized);
    if (from == Source::kPlugIn) ++shown;
  };
  Hook(live);
  for (const bool stopAfterInitialize : {false, true}) {
    shown = 0;
    ASSERT_EQ(STRAVO_StartRealPlay(live, Window()), 0);
    EXPECT_TRUE(Eventually([&] { return shown > 0; }));
    EXPECT_EQ(STRAVO_UnInitialize(), 0);
    // Set once UnInitialize has returned, so any callback that comes later fails the check in the
    // lambda.
    initialized = false;
    ExpectConnectionsToEnd();
    EXPECT_EQ(STRAVO_PtzCtrl(live, 1, 2, 3), 1);
    // The object stays started across UnInitialize: Stop returns 0 whether the library has been
    // initialised again (second round) or not (first round).
    if (stopAfterInitialize) STRAVO_Initialize(0);
    EXPECT_EQ(STRAVO_StopRealPlay(live), 0);
    if (!stopAfterInitialize) {
      EXPECT_EQ(STRAVO_StartRealPlay(live, Window()), 1);
    }
    STRAVO_Initialize(0);
    initialized = true;
  }

  STRAVO_StartRealPlay(live, Window());
  STRAVO_UnInitialize();
  // Repeating the call is allowed. The fixture relies on that, as its destructors close and
  // un-initialise once more after this test.
  EXPECT_EQ(STRAVO_UnInitialize(), 0);
  Close();
}

}  // namespace
}  // namespace test
