/*
 * Pairs a manual-reset kernel event with the flag set_; Set and Reset change both under
 * changeLock_, so the two cannot end up disagreeing.
 */
#include "core/os/event.h"

#include "core/os/windows/handles.h"

namespace os {

void CloseKernelHandle(NativeHandle native) { CloseHandle(ToWindows(native)); }

Event::Event() : handle_(FromWindows(CreateEventW(nullptr, TRUE, FALSE, nullptr))) {}

void Event::Set() {
  const std::lock_guard lock(changeLock_);
  set_ = true;
  SetEvent(ToWindows(Native()));
}

void Event::Reset() {
  const std::lock_guard lock(changeLock_);
  set_ = false;
  ResetEvent(ToWindows(Native()));
}

bool Event::Wait(std::uint32_t realMs) const {
  // Should the wait itself fail, sleeping instead keeps a caller's loop from spinning.
  if (!IsSet() && WaitForSingleObject(ToWindows(Native()), realMs) == WAIT_FAILED) Sleep(realMs);
  return IsSet();
}

}  // namespace os
