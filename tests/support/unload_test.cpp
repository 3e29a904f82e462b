// A host that drops the pools and the subscription client, or leaves, while they are at work.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/log/log_dir.h"
#include "mirrel.h"
#include "pellar.h"
#include "tessik.h"
#include "tests/harness/loaded_library.h"
#include "tests/support/pellar/sockets.h"

namespace test {
namespace {

// Differs from both usual exit codes, so only the intended exit can produce it.
constexpr int kExitStatus = 42;

// For the exports with the C calling convention.
#define PLAIN_EXPORT_OF(library, name) reinterpret_cast<decltype(&name)>(library.Symbol(#name))

// Each library is loaded at run time from the program's own folder, so that destroying the
// returned object unloads it.
os::DynamicLibrary Load(const std::string& name) {
  return os::DynamicLibrary(core::GetExeDir() + name + os::DynamicLibrary::kSuffix);
}

// What the callbacks of all three libraries count into, and at the same time the task run by the
// pool. It has to outlive the Host, because freeing the connections during unloading still counts
// here.
struct Counters : CTPThread {
  int Run() override { return ++steps; }

  std::atomic<int> steps = 0;
  std::atomic<int> items = 0;
  std::atomic<int> freed = 0;
};

// Puts the three libraries to work and closes nothing. Destroying it unloads them in reverse order
// of declaration, mirrel, tessik, pellar, and only then drops the sockets.
class Host {
 public:
  explicit Host(Counters& counters) {
    StartPellar(counters);
    const ClientHandle pool = PLAIN_EXPORT_OF(tessik_, TESSIK_StartTessik)(2);
    PLAIN_EXPORT_OF(tessik_, TESSIK_AddTPThread)(pool, &counters);
    StartMirrel(counters);
    // Returns only when the pool and the subscription are both running, so whatever follows
    // catches them at work.
    EXPECT_TRUE(Eventually([&] { return counters.steps > 1 && counters.items > 0; }));
  }

 private:
  void StartPellar(Counters& counters) {
    EXPECT_EQ(EXPORT_OF(pellar_, PELLAR_StartPellar)(128, 2000), 0);
    ClientHandle stream = 0;
    ClientHandle endpoint = 0;
    EXPORT_OF(pellar_, PELLAR_OpenConnect)(&stream);
    EXPORT_OF(pellar_, PELLAR_OpenUdpListen)(&endpoint);
    // Both handles share one counter, so unloading is expected to bring it to 2.
    for (const ClientHandle handle : {stream, endpoint}) {
      EXPORT_OF(pellar_, PELLAR_SetConnFreeConnectCB)(handle, &counters.freed, OnFreed);
    }
    // The pair gives up the socket here, so that the connection is its one owner.
    EXPECT_EQ(EXPORT_OF(pellar_, PELLAR_BindTcpConn)(stream, sockets_.client.Release()), 0);

    NetIOBuffer buffer{};
    EXPORT_OF(pellar_, PELLAR_GetNetIOBuffer)(&buffer);
    const sockaddr_in to = LoopbackAddress(listener_.Port());
    EXPECT_EQ(EXPORT_OF(pellar_, PELLAR_SendUdpData)(endpoint, &buffer, &to), 0);
  }

  void StartMirrel(Counters& counters) {
    // The item posted below names the same device and type; otherwise `items` would stay at 0 and
    // the constructor's wait would fail.
    const SubsDevRecord car{"CAR1"};
    PLAIN_EXPORT_OF(mirrel_, MIRREL_Initialize)(1);
    ClientHandle handle = 0;
    PLAIN_EXPORT_OF(mirrel_, MIRREL_OpenSubscribe)(&handle, MIRREL_TYPE_ALARM);
    PLAIN_EXPORT_OF(mirrel_, MIRREL_SetSubsDataCB)(handle, &counters.items, OnItem);
    PLAIN_EXPORT_OF(mirrel_, MIRREL_SetSubsDevice)(handle, &car, 1);
    // Callback and device are set before the work starts, and the item is posted last, when the
    // subscription is complete.
    PLAIN_EXPORT_OF(mirrel_, MIRREL_StartWork)(handle);
    PLAIN_EXPORT_OF(mirrel_, MIRREL_PostItem)(MIRREL_TYPE_ALARM, "CAR1", nullptr, 0);
  }

  static void CLIENT_CALL OnFreed(void* counter) { ++*static_cast<std::atomic<int>*>(counter); }
  static void CLIENT_CALL OnItem(ClientValue, ClientValue, ClientValue, void* counter) {
    // The counter is atomic because it is raised on a library's thread while the constructor polls
    // it.
    ++*static_cast<std::atomic<int>*>(counter);
  }

  // Declared before the pair, which needs it to connect.
  const sim::Socket listener_ = sim::Socket::Listen("127.0.0.1", 0);
  SocketPair sockets_{listener_};
  const os::DynamicLibrary pellar_ = Load("libpellar");
  const os::DynamicLibrary tessik_ = Load("libtessik");
  const os::DynamicLibrary mirrel_ = Load("libmirrel");
};

TEST(Leaving, UnloadingFreesTheConnectionsAndTheLibrariesCanBeLoadedAgain) {
  // The second round shows that the libraries load and work again after being unloaded in use.
  for (int round = 0; round < 2; ++round) {
    Counters counters;
    { const Host host(counters); }
    // Read after the inner block has unloaded the libraries: one call for the stream and one for
    // the endpoint, neither missing nor repeated.
    EXPECT_EQ(counters.freed, 2);
  }
}

TEST(Leaving, TheProcessCanExit) {
  // This style runs the test program anew for the child, instead of forking a process that may
  // already have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto work = [] {
    Counters counters;
    const Host host(counters);
    // std::exit does not destroy local objects, so the host stays alive and its libraries are
    // still at work while the process ends. A failed expectation in the child is passed on through
    // the exit code, as the parent would not see it otherwise.
    std::exit(testing::Test::HasFailure() ? EXIT_FAILURE : kExitStatus);
  };
  EXPECT_EXIT(work(), testing::ExitedWithCode(kExitStatus), "");
}

}  // namespace
}  // namespace test
