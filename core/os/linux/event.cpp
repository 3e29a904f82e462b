#include "core/os/event.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace os {

void CloseKernelHandle(NativeHandle native) { close(native); }

Event::Event() : handle_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void Event::Set() {
  const std::lock_guard lock(changeLock_);
  set_ = true;
  eventfd_write(Native(), 1);
}

void Event::Reset() {
  const std::lock_guard lock(changeLock_);
  set_ = false;
  eventfd_t count;
  eventfd_read(Native(), &count);
}

bool Event::Wait(std::uint32_t realMs) const {
  pollfd entry{static_cast<int>(Native()), POLLIN};
  if (!IsSet()) poll(&entry, 1, static_cast<int>(realMs));
  return IsSet();
}

}  // namespace os
