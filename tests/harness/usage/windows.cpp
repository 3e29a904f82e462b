#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <cstdint>
#include <vector>

#include "tests/harness/usage.h"

namespace test {
namespace {

long Threads() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  long count = 0;
  THREADENTRY32 entry{.dwSize = sizeof entry};
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

// The run-time library allocates from the process's heaps, so their busy blocks are the heap.
long Heap() {
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
  heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
  long busy = 0;
  for (const HANDLE heap : heaps) {
    if (!HeapLock(heap)) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry)) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += static_cast<long>(entry.cbData);
    }
    HeapUnlock(heap);
  }
  return busy;
}

// A live process always holds handles, so a count of none means that the system does not keep one
// (Wine). They are then found one by one: a process is given the lowest values free.
long Handles() {
  DWORD count = 0;
  if (GetProcessHandleCount(GetCurrentProcess(), &count) && count > 0) return count;
  constexpr std::uintptr_t kGapAfterLast = 4 * 4096;
  long found = 0;
  for (std::uintptr_t value = 4, last = 0; value <= last + kGapAfterLast; value += 4) {
    DWORD flags;
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++found, last = value;
  }
  return found;
}

}  // namespace

const bool kDescriptorsGrowOnFirstUse = true;
const long kSystemDescriptors = 24;

Usage UsageNow() { return {Threads(), Handles(), Heap()}; }

}  // namespace test
