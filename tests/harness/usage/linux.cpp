/*
 * Counts threads and descriptors by their entries in /proc, and heap bytes by asking the allocator
 * in use.
 */
#include <malloc.h>

#include <filesystem>

#include "tests/harness/usage.h"

// Weak, so its address is null unless a sanitizer's runtime is linked in.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace test {
namespace {

long Entries(const char* folder) {
  long count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

long Heap() {
  if (__sanitizer_get_current_allocated_bytes) {
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
  }
  const auto heap = mallinfo2();
  // Blocks mapped on their own are not part of uordblks.
  return static_cast<long>(heap.uordblks + heap.hblkhd);
}

}  // namespace

const bool kDescriptorsGrowOnFirstUse = false;
const long kSystemDescriptors = 0;

Usage UsageNow() { return {Entries("/proc/self/task"), Entries("/proc/self/fd"), Heap()}; }

}  // namespace test
