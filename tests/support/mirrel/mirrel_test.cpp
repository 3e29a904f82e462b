#include "mirrel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/gate.h"

// Which items reach which subscription is tested through libkelpra, in tests/platform/.
namespace test {
namespace {

using Texts = std::vector<std::string>;

constexpr SubsDevRecord kCar{"CAR1"};

// A started subscription to the alarms of one car.
struct Subscriber {
  explicit Subscriber(std::function<void()> action = [] {}) : onItem(std::move(action)) {
    MIRREL_OpenSubscribe(&handle, MIRREL_TYPE_ALARM);
    MIRREL_SetSubsDataCB(handle, this, OnData);
    MIRREL_SetSubsDevice(handle, &kCar, 1);
    EXPECT_EQ(MIRREL_StartWork(handle), 0);
  }
  ~Subscriber() { MIRREL_CloseSubscribe(handle); }

  static void CLIENT_CALL OnData(ClientValue data, ClientValue length, ClientValue device,
                                 void* user) {
    auto& self = *static_cast<Subscriber*>(user);
    EXPECT_STREQ(reinterpret_cast<const char*>(device), "CAR1");
    self.onItem();
    self.items.Add({reinterpret_cast<const char*>(data), length});
  }

  const std::function<void()> onItem;
  sim::Journal<std::string> items;
  ClientHandle handle = 0;
};

int Post(const std::string& text) {
  return MIRREL_PostItem(MIRREL_TYPE_ALARM, "CAR1", text.data(), text.size());
}

class Mirrel : public testing::Test {
 protected:
  Mirrel() { MIRREL_Initialize(1); }
  ~Mirrel() override { MIRREL_UnInitialize(); }
};

TEST_F(Mirrel, StopAndCloseWaitForTheCallbackAndNoneFollows) {
  for (const auto end : {MIRREL_StopWork, MIRREL_CloseSubscribe}) {
    Gate gate;
    Subscriber slow([&] { gate.Pass(); });
    Subscriber other;
    Post("first");
    ASSERT_TRUE(gate.AwaitArrival());
    EXPECT_EQ(MIRREL_SetSubsDevice(slow.handle, &kCar, 1), 0);
    EXPECT_FALSE(gate.WasLeft());

    EXPECT_TRUE(gate.IsWaitedForBy([&] { EXPECT_EQ(end(slow.handle), 0); }));
    Post("second");
    EXPECT_EQ(other.items.Await(2), (Texts{"first", "second"}));
    EXPECT_EQ(slow.items.All(), Texts{"first"});
  }
}

TEST_F(Mirrel, ACallbackMayCloseItsSubscriptionAndItemsThatWaitPassItBy) {
  Subscriber closing([&] {
    Post("second");
    EXPECT_EQ(MIRREL_UnInitialize(), 1);
    EXPECT_EQ(MIRREL_CloseSubscribe(closing.handle), 0);
  });
  Subscriber other;
  Post("first");
  EXPECT_EQ(other.items.Await(2), (Texts{"first", "second"}));
  EXPECT_EQ(closing.items.All(), Texts{"first"});
  EXPECT_EQ(MIRREL_StartWork(closing.handle), 1);
}

TEST_F(Mirrel, PostingFailsBeyondTheLimitsAndWhileUninitialised) {
  Gate gate;
  Subscriber slow([&] { gate.Pass(); });
  EXPECT_EQ(Post(std::string(MIRREL_MAX_ITEM_SIZE + 1, 'x')), 1);
  Post("held");
  ASSERT_TRUE(gate.AwaitArrival());
  for (int item = 0; item < MIRREL_MAX_WAITING; ++item) ASSERT_EQ(Post("waiting"), 0);
  EXPECT_EQ(Post("one too many"), 1);

  EXPECT_TRUE(gate.IsWaitedForBy(MIRREL_UnInitialize));
  slow.items.Clear();
  EXPECT_EQ(Post("uninitialised"), 1);
  MIRREL_Initialize(1);
  EXPECT_EQ(Post("stopped"), 0);
  EXPECT_EQ(MIRREL_StartWork(slow.handle), 0);
  Post("again");
  EXPECT_EQ(slow.items.Await(1), Texts{"again"});
}

}  // namespace
}  // namespace test
