/* libmirrel, the subscription client behind libkelpra's running-data and alarm subscriptions.
 *
 * This one fetches nothing from a server. It keeps the session and the subscriptions, and delivers
 * the items that a program hands in with MIRREL_PostItem.
 *
 * The functions use the C calling convention, return CLIENT_OK or CLIENT_FAILED, and may be called
 * from any thread, also from inside a callback. They copy what they keep. A handle is never given
 * out twice; one that is null or closed makes a function fail and does no harm. */
#ifndef MIRREL_H
#define MIRREL_H

#include "client_types.h"

CLIENT_BEGIN_C

/* Types of subscriptions and items. */
enum { MIRREL_TYPE_RUNNING = 2, MIRREL_TYPE_ALARM = 3 };

enum {
  MIRREL_MAX_ITEM_SIZE = 65536, /* bytes */
  MIRREL_MAX_WAITING = 4096     /* items that are posted and not yet delivered */
};

typedef struct SubsDevRecord {
  char deviceId[32]; /* at most 31 characters, zero-padded */
  uint32_t reserved; /* 0 */
} SubsDevRecord;

/* Runs on the library's own thread, for one item at a time. `data` is the address of the item's
 * `length` bytes and `deviceId` that of its device's identifier; both live only during the call. */
typedef void(CLIENT_CALL* MirrelDataCallBack)(ClientValue data, ClientValue length,
                                              ClientValue deviceId, void* user);

/* Starts the library's thread, unless it runs already. `flag` is not read. */
int MIRREL_Initialize(int flag);

/* Ends the thread, drops the waiting items and stops the subscriptions, which stay open. Fails
 * inside a callback. */
int MIRREL_UnInitialize(void);

int MIRREL_SetSession(const char* session);

/* A stopped subscription without devices. On failure *handle is 0. */
int MIRREL_OpenSubscribe(ClientHandle* handle, int type);

/* Once this, MIRREL_StopWork or MIRREL_SetSubsDataCB has returned, the callback that it ends is not
 * running on another thread. */
int MIRREL_CloseSubscribe(ClientHandle handle);

int MIRREL_SetSubsServer(ClientHandle handle, const char* host, uint16_t port);
int MIRREL_SetSubsDataCB(ClientHandle handle, void* user, MirrelDataCallBack function);

/* Replaces the list of devices; a count of 0 or less empties it. */
int MIRREL_SetSubsDevice(ClientHandle handle, const SubsDevRecord* devices, int count);

/* Starting a started subscription fails, and so does stopping a stopped one. */
int MIRREL_StartWork(ClientHandle handle);
int MIRREL_StopWork(ClientHandle handle);

/* Hands in an item. It goes, in the order of posting, to each subscription of that type that is
 * started and lists the device, both now and when its turn comes. Fails when the library is not
 * initialised or one of the two limits above would be exceeded. */
int MIRREL_PostItem(int type, const char* deviceId, const void* data, uint32_t length);

CLIENT_END_C

#endif
