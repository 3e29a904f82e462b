#pragma once

#include <utility>

#include "tests/harness/owned_handle.h"
#include "tests/platform/fixture.h"

namespace test {

using Messages = ChannelMessages::Entries;

inline sim::Bytes BytesAt(const void* address, std::size_t size) {
  const auto* first = static_cast<const std::uint8_t*>(address);
  return sim::Bytes(first, first + size);
}

// For the tests of the queries, downloads and uploads.
class TransferFixture : public LoggedInFixture {
 protected:
  static sim::Packet Request(sim::Route route, const sim::Bytes& body) {
    return {route.type, route.command, body, kSession};
  }

  // The messages since the last call, once there are so many and `stop` has ruled more out.
  Messages StopAfter(std::size_t count, OwnedHandle::Export stop, ClientHandle handle, int result) {
    messages_.Await(count);
    EXPECT_EQ(stop(handle), result);
    const Messages all = messages_.All();
    messages_.Clear();
    return all;
  }

  ChannelMessages messages_;
};

}  // namespace test
