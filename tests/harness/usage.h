#pragma once

namespace test {

// What the process holds, for the checks that everything comes back where it began.
struct Usage {
  long threads = 0;
  long descriptors = 0;  // the handles, on Windows
  long heap = 0;         // bytes allocated and not yet freed
};

Usage UsageNow();

// How many descriptors the system itself may add to a process that goes on using sockets and
// threads, however long it runs: Wine keeps a few handles of its own, made on later uses.
extern const long kSystemDescriptors;

}  // namespace test
