/*
 * Gives the shared socket code its Winsock side: send flags, a non-blocking open and tests of the
 * last error.
 */
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>

#include "core/os/handle.h"

namespace os {

inline constexpr int kSendFlags = 0;

NativeHandle OpenNonBlocking(int type);

inline bool LastCallWouldBlock() { return WSAGetLastError() == WSAEWOULDBLOCK; }
inline bool LastDatagramWasCut() { return WSAGetLastError() == WSAEMSGSIZE; }

}  // namespace os
