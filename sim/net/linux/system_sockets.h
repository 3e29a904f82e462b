#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace sim {

inline constexpr int kSendFlags = MSG_NOSIGNAL;
// Lets a restarted server have its TCP port back at once.
inline constexpr bool kReuseListeningPort = true;

inline void StartSockets() {}
inline void CloseNative(std::intptr_t socket) { close(socket); }
inline bool WouldBlock() { return errno == EAGAIN || errno == EINTR; }

inline void SetNonBlocking(std::intptr_t socket) {
  fcntl(socket, F_SETFL, O_NONBLOCK);
  fcntl(socket, F_SETFD, FD_CLOEXEC);
}

inline void WaitNative(std::intptr_t socket, bool forWrite, int ms) {
  pollfd entry{static_cast<int>(socket), static_cast<short>(forWrite ? POLLOUT : POLLIN)};
  poll(&entry, 1, ms);
}

}  // namespace sim
