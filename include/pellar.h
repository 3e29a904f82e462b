/* libpellar, the network pool through which libstravo reads and writes its IPv4 sockets.
 *
 * Every function returns CLIENT_OK or CLIENT_FAILED and may be called from any thread, also from
 * inside a callback; only PELLAR_StopPellar and PELLAR_UnInitialize may not. Apart from those two,
 * none waits for a callback or runs one, so the caller may hold locks that its callbacks take.
 *
 * A handle is never given out twice, not even after a restart. One that is null, closed or from
 * before PELLAR_StopPellar makes a function fail and does no harm.
 *
 * On 32-bit Windows the exports have their decorated names, such as _PELLAR_StartPellar@8. */
#ifndef PELLAR_H
#define PELLAR_H

#include "client_types.h"

CLIENT_BEGIN_C

struct sockaddr_in;

enum {
  PELLAR_BUFFER_SIZE = 10496,     /* the capacity of a pool buffer: five talk-back frames fit */
  PELLAR_MAX_DELIVERY = 65535,    /* the most bytes that one data callback brings */
  PELLAR_MAX_QUEUED = 256 * 1024, /* the most bytes that wait to be sent on one connection ... */
  PELLAR_MIN_SEND_WEIGHT = 64,    /* ... where a shorter send counts as this many */
  PELLAR_CLOSE_LIMIT_MS = 500,    /* for how long a close waits for the peer */
  PELLAR_THREAD_COUNT = 16        /* how many callbacks can run at once */
};

/* Describes a buffer. The descriptor is the caller's, who zeroes it before its first use. */
typedef struct NetIOBuffer {
  uint8_t* data;
  uint16_t capacity;
  uint16_t length;
  uint32_t reserved[2];
} NetIOBuffer;

/* ---- The pool -------------------------------------------------------------------------------- */

int CLIENT_CALL PELLAR_Initialize(void);

/* Starts the pool's threads; fails when they run already. The two numbers are hints, which this
 * pool does not need: it limits neither connections nor buffers. */
int CLIENT_CALL PELLAR_StartPellar(int connectionHint, int bufferHint);

/* Closes every connection and returns when each has had its "freed" callback and the threads have
 * ended. The pool may be started again. */
int CLIENT_CALL PELLAR_StopPellar(void);

/* Stops the pool if it still runs, as unloading does. */
int CLIENT_CALL PELLAR_UnInitialize(void);

/* ---- Opening and closing --------------------------------------------------------------------- */

/* A UDP endpoint on a port of the system's choice. It delivers only datagrams from IPv4 addresses
 * to which it has sent, from whatever port, and is never "disconnected". On failure *handle is 0.
 */
int CLIENT_CALL PELLAR_OpenUdpListen(ClientHandle* handle);

/* A TCP connection that has no socket yet. On failure *handle is 0. */
int CLIENT_CALL PELLAR_OpenConnect(ClientHandle* handle);

/* Hands a connected socket (a SOCKET or a file descriptor) to the pool, which from then on reads,
 * writes and closes it. On failure the socket is still the caller's. */
int CLIENT_CALL PELLAR_BindTcpConn(ClientHandle handle, ClientValue socket);

/* The three do the same. The handle is stale at once and no further callback begins, except for
 * "freed"; one that has begun may still be running. Queued data is sent first. The socket is
 * closed when a TCP peer has closed its end too, or else after PELLAR_CLOSE_LIMIT_MS. */
int CLIENT_CALL PELLAR_CloseTcpConn(ClientHandle handle);
int CLIENT_CALL PELLAR_CloseUdpListen(ClientHandle handle);
int CLIENT_CALL PELLAR_CloseConnect(ClientHandle handle);

/* ---- Callbacks --------------------------------------------------------------------------------
 *
 * They run on the pool's threads. Those of one connection never overlap, and a slow one holds up
 * the others for some 40 ms at most, as long as a thread is left. Set them right after the open,
 * before any bind or send. */

/* `buffer` and its bytes live only during the call. `value` is 0, and the result is not read. */
typedef int(CLIENT_CALL* PellarDataCallBack)(NetIOBuffer* buffer, uint32_t value, void* context);
typedef void(CLIENT_CALL* PellarEventCallBack)(void* context);

/* The next bytes of a TCP stream, cut anywhere, or one whole datagram. */
int CLIENT_CALL PELLAR_SetConnRecvDataCB(ClientHandle handle, void* context,
                                         PellarDataCallBack function);

/* The system has taken the bytes of one send. */
int CLIENT_CALL PELLAR_SetConnSendCompleteCB(ClientHandle handle, void* context,
                                             PellarDataCallBack function);

/* The peer or the network ended a TCP connection. It comes once, after the last data. Sends fail
 * from then on, and the handle still has to be closed. */
int CLIENT_CALL PELLAR_SetConnDisConnectCB(ClientHandle handle, void* context,
                                           PellarEventCallBack function);

/* Comes once after a close or PELLAR_StopPellar, when the socket is closed, and is the connection's
 * last callback: its contexts may be deleted from then on. */
int CLIENT_CALL PELLAR_SetConnFreeConnectCB(ClientHandle handle, void* context,
                                            PellarEventCallBack function);

/* ---- Sending --------------------------------------------------------------------------------- */

/* Fills in `data`, which points to `capacity` zero bytes, and sets `length` to 0. It works while
 * the pool is stopped too. Without memory it fails, with a null `data` and a `capacity` of 0. */
int CLIENT_CALL PELLAR_GetNetIOBuffer(NetIOBuffer* buffer);

/* Gives back a buffer that was not sent, and zeroes the descriptor. */
int CLIENT_CALL PELLAR_FreeNetIOBuffer(NetIOBuffer* buffer);

/* Queue `length` bytes, as part of the stream or as one datagram. On success the pool has taken the
 * buffer and zeroed the descriptor. On failure, as when PELLAR_MAX_QUEUED would be exceeded, the
 * buffer is still the caller's. */
int CLIENT_CALL PELLAR_SendTcpData(ClientHandle handle, NetIOBuffer* buffer);
int CLIENT_CALL PELLAR_SendUdpData(ClientHandle handle, NetIOBuffer* buffer,
                                   const struct sockaddr_in* to);

CLIENT_END_C

#endif
