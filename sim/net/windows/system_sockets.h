#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdint>

namespace sim {

inline constexpr int kSendFlags = 0;
// Here the option would let two servers share a port.
inline constexpr bool kReuseListeningPort = false;

inline void StartSockets() {
  static WSADATA data;
  [[maybe_unused]] static const int result = WSAStartup(MAKEWORD(2, 2), &data);
}

inline void CloseNative(std::intptr_t socket) { closesocket(socket); }
inline bool WouldBlock() { return WSAGetLastError() == WSAEWOULDBLOCK; }

inline void SetNonBlocking(std::intptr_t socket) {
  u_long on = 1;
  ioctlsocket(socket, FIONBIO, &on);
}

// Waits through an event rather than with select: Wine 8 can hang in ExitProcess when it kills a
// thread inside select, and the tests end processes while these threads poll. The sockets are
// non-blocking already, and a missed change costs no more than the time-out.
inline void WaitNative(std::intptr_t socket, bool forWrite, int ms) {
  const SOCKET native = static_cast<SOCKET>(socket);
  const WSAEVENT changed = WSACreateEvent();
  if (changed == WSA_INVALID_EVENT) return Sleep(ms);
  const long events = forWrite ? FD_WRITE | FD_CONNECT | FD_CLOSE : FD_READ | FD_ACCEPT | FD_CLOSE;
  if (WSAEventSelect(native, changed, events) == 0) {
    WaitForSingleObject(changed, ms);
    WSAEventSelect(native, nullptr, 0);
  }
  WSACloseEvent(changed);
}

}  // namespace sim
