// What a download does when the process has no descriptor to spare. Linux only.
#include "sim/services/downloads.h"
#include "tests/harness/exhaustion.h"
#include "tests/platform/fixture.h"

namespace test {
namespace {

using namespace sim;

using Notices = Journal<std::pair<int, std::uint32_t>>;
using DownloadDescriptors = LoggedInFixture;

// A shield's number, or the error of a failure.
void CLIENT_CALL Note(int code, const void* data, void* user) {
  const auto value = code == DOWN_MSG_RECORD
                         ? *static_cast<const std::uint32_t*>(data)
                         : static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data));
  static_cast<Notices*>(user)->Add({code, value});
}

// Its thread has no stop event to wait on, so it does not start, and says so.
TEST_F(DownloadDescriptors, RefusesToStartAndStartsOnceThereAreSome) {
  ServeDownloads(platform_, {.alarmShields = {7}});
  ClientHandle handle = 0;
  ASSERT_EQ(KELPRA_DEVOpenArmShieldDown(&handle), CLIENT_OK);
  Notices notices;
  KELPRA_DEVRegArmShieldDownCB(handle, &notices, Note);
  int started = CLIENT_OK;
  {
    const NoDescriptors none;
    started = KELPRA_DEVStartArmShieldDown(handle);
  }
  EXPECT_EQ(started, CLIENT_FAILED);

  EXPECT_EQ(KELPRA_DEVStartArmShieldDown(handle), CLIENT_OK);
  EXPECT_EQ(notices.Await(2), (Notices::Entries{{DOWN_MSG_RECORD, 7}, {DOWN_MSG_DONE, 0}}));
  KELPRA_DEVCloseArmShieldDown(handle);
}

}  // namespace
}  // namespace test
