#pragma once

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>

#include "core/os/handle.h"

namespace os {

inline constexpr int kSendFlags = MSG_NOSIGNAL;

NativeHandle OpenNonBlocking(int type);

inline bool LastCallWouldBlock() {
  return errno == EAGAIN || errno == EINTR || errno == EINPROGRESS;
}
inline bool LastDatagramWasCut() { return false; }

}  // namespace os
