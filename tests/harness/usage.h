#pragma once

namespace test {

// What the process holds, for the checks that everything comes back where it began.
struct Usage {
  long threads = 0;
  long descriptors = 0;  // the handles, on Windows
  long heap = 0;         // bytes allocated and not yet freed
};

Usage UsageNow();

// Whether the system makes handles of its own on a process's first uses of sockets and threads,
// and keeps them, as Wine does. Long runs then count descriptors from after a first round of work.
extern const bool kDescriptorsGrowOnFirstUse;
// How many descriptors the system itself may add to a process that goes on using sockets and
// threads, however long it runs: Wine keeps a few handles of its own, made on later uses.
extern const long kSystemDescriptors;

}  // namespace test
