#include "core/os/socket.h"

#include "bsd_sockets.h"
#include "core/os/windows/handles.h"

namespace os {
namespace {

constexpr DWORD kSioUdpConnReset = 0x9800000C;

// Otherwise the port-unreachable answer to one datagram fails the next receive.
void NetIgnoreUdpReset(SOCKET socket) {
  BOOL report = FALSE;
  DWORD size = 0;
  WSAIoctl(socket, kSioUdpConnReset, &report, sizeof report, nullptr, 0, &size, nullptr, nullptr);
}

bool Select(SOCKET socket, Readiness readiness, std::uint32_t ms) {
  fd_set wanted{1, {socket}};
  fd_set failed = wanted;
  timeval timeout{static_cast<long>(ms / 1000), static_cast<long>(ms % 1000 * 1000)};
  const bool read = readiness == Readiness::kRead;
  return select(0, read ? &wanted : nullptr, read ? nullptr : &wanted, &failed, &timeout) != 0;
}

}  // namespace

// No SO_LINGER: with it, closing a non-blocking socket that holds unsent bytes fails and leaks it.
NativeHandle OpenNonBlocking(int type) {
  const SOCKET opened = socket(AF_INET, type, 0);
  if (opened == INVALID_SOCKET) return kNoHandle;
  u_long on = 1;
  ioctlsocket(opened, FIONBIO, &on);
  setsockopt(opened, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on);
  return static_cast<NativeHandle>(opened);
}

void NetCloseSocket(NativeHandle native) {
  shutdown(native, SD_BOTH);
  closesocket(native);
}

void NetStartup() {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
}

void NetCleanup() { WSACleanup(); }

Socket NetCreateUdpSocket() {
  Socket socket(OpenNonBlocking(SOCK_DGRAM));
  if (socket) NetIgnoreUdpReset(socket.Native());
  return socket;
}

// Sleeps on events, never inside select: Wine can hang in ExitProcess when it ends a thread that
// is waiting in select, and a host may leave the process while a worker waits here.
bool NetWaitSocket(const Socket& socket, Readiness readiness, std::uint32_t realMs,
                   const Event* wake) {
  const SOCKET native = socket.Native();
  if (realMs == 0) return Select(native, readiness, 0);

  const Event changed;
  if (!changed || (wake && !*wake)) return Select(native, readiness, realMs);
  const HANDLE either[] = {ToWindows(changed.Native()), wake ? ToWindows(wake->Native()) : nullptr};
  const DWORD waited = wake ? 2 : 1;
  const long events = readiness == Readiness::kRead ? FD_READ : FD_WRITE | FD_CONNECT;
  if (WSAEventSelect(native, either[0], events | FD_CLOSE) != 0) return true;
  // The event tells only of changes, so look at the state before sleeping and after.
  const bool ready = Select(native, readiness, 0);
  if (!ready) WaitForMultipleObjects(waited, either, FALSE, realMs);
  WSANETWORKEVENTS seen;
  WSAEnumNetworkEvents(native, nullptr, &seen);
  WSAEventSelect(native, nullptr, 0);
  return ready || Select(native, readiness, 0);
}

}  // namespace os
