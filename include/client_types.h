/* Types and codes that the public headers of the client libraries have in common. */
#ifndef CLIENT_TYPES_H
#define CLIENT_TYPES_H

#include <stdint.h>

/* The calling convention of exports and callbacks. */
#if defined(_WIN32)
#define CLIENT_CALL __stdcall
#else
#define CLIENT_CALL
#endif

#ifdef __cplusplus
#define CLIENT_BEGIN_C extern "C" {
#define CLIENT_END_C }
#else
#define CLIENT_BEGIN_C
#define CLIENT_END_C
#endif

/* An object inside a library; 0 is none. On 32-bit Windows this is the size of a `long`. */
typedef intptr_t ClientHandle;

/* A number or an address, as the place of use says. On 32-bit Windows it has 32 bits. */
typedef uintptr_t ClientValue;

/* What an export returns, unless its own comment says otherwise. */
enum { CLIENT_OK = 0, CLIENT_FAILED = 1 };

/* A date and a time of day, laid out as a Win32 SYSTEMTIME. */
typedef struct ClientTime {
  uint16_t year;
  uint16_t month;
  uint16_t dayOfWeek;
  uint16_t day;
  uint16_t hour;
  uint16_t minute;
  uint16_t second;
  uint16_t milliseconds;
} ClientTime;

/* Callbacks of the channels: searches, queries and transfers. They run on the channel's own thread.
 * None runs once the channel's Stop or Close has returned, so do not call those from inside one. */
typedef void(CLIENT_CALL* ChannelMsgCallBack)(uint32_t code, uint32_t value, void* user);
typedef void(CLIENT_CALL* ChannelDataCallBack)(ClientValue a, ClientValue b, ClientValue c,
                                               void* user);

/* Message codes of the channels that receive. */
enum {
  RECV_MSG_FAILED = 1,  /* value: one of the errors below, or the server's own result */
  RECV_MSG_FINISHED = 3 /* value: 0 */
};

/* Errors of the channels. */
enum {
  NET_STATUS_RECONNECT = 26, /* the server asked for a new connection once too often */
  NET_ERR_SVR_FAIL = 101,    /* the server was not reached, or gave no usable answer */
  NET_ERR_FILE_WRITE = 102,  /* the local file cannot be written, or for an upload read */
  NET_ERR_RETRY_RECV = 107,  /* the server kept asking to try again */
  NET_ERR_TIMEOUT = 110      /* the connection was lost, or silent for a minute */
};

#endif
