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

inline void WaitNative(std::intptr_t socket, bool forWrite, int ms) {
  fd_set set{1, {static_cast<SOCKET>(socket)}};
  timeval timeout{0, ms * 1000};
  select(0, forWrite ? nullptr : &set, forWrite ? &set : nullptr, nullptr, &timeout);
}

}  // namespace sim
