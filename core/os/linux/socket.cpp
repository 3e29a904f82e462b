#include "core/os/socket.h"

#include <poll.h>
#include <unistd.h>

#include "bsd_sockets.h"

namespace os {

// No SO_REUSEADDR: Linux would then give two UDP sockets the same automatic port.
NativeHandle OpenNonBlocking(int type) {
  return socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

void NetCloseSocket(NativeHandle native) {
  shutdown(native, SHUT_RDWR);
  close(native);
}

void NetStartup() {}

void NetCleanup() {}

Socket NetCreateUdpSocket() { return Socket(OpenNonBlocking(SOCK_DGRAM)); }

bool NetWaitSocket(const Socket& socket, Readiness readiness, std::uint32_t realMs,
                   const Event* wake) {
  const short events = readiness == Readiness::kRead ? POLLIN : POLLOUT;
  pollfd entries[] = {{static_cast<int>(socket.Native()), events},
                      {static_cast<int>(wake ? wake->Native() : kNoHandle), POLLIN}};
  return poll(entries, 2, static_cast<int>(realMs)) > 0 && entries[0].revents != 0;
}

}  // namespace os
