#pragma once

#include <cstdint>

// A clock that stands still until the test moves it, for tests of time-outs. A test program gets it
// by linking `manual_clock` and a library's objects in place of the shared library. It begins
// shortly before the tick counter's wrap. Linux only, since it asks the kernel who is running.
//
//   Elapse(9999);
//   EXPECT_EQ(messages.Count(), 0u);
//   Elapse(1);
//   EXPECT_EQ(messages.Await(1), ...);
namespace test {

// Returns when all other threads of the process have looked at the clock and have nothing to do,
// however busy the machine is. So it suits only a simulator that is not streaming.
void Settle();

// Settles, then moves the clock by `ms` in all, settling after each step.
void Elapse(std::uint32_t ms, std::uint32_t step = UINT32_MAX);

}  // namespace test
