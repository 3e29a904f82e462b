/* Starting and stopping libstravo, and what all its objects share.
 *
 * A host that uses libkelpra needs none of this: libkelpra initialises libstravo and hands it the
 * server and the session of each login. On Windows, Winsock must have been started, which loading
 * libkelpra does.
 *
 * Every export of libstravo may be called from any thread, and returns CLIENT_OK or CLIENT_FAILED
 * unless its comment says otherwise. On 32-bit Windows the exports have their plain names. */
#ifndef STRAVO_GLOBAL_H
#define STRAVO_GLOBAL_H

#include "client_types.h"

CLIENT_BEGIN_C

/* Loads the player plug-in (see the warning at DUVEN_Initialize) and starts the network pool and
 * the thread pool. Does nothing while the library is initialised. Whether `flag` is 0 is told to
 * the media server with each request for live video. */
int CLIENT_CALL STRAVO_Initialize(int flag);

/* Ends the pools, and with them the streams and callbacks of all media objects. Objects that are
 * still open stay the host's to stop and close. Not for use inside a callback. Unloading the
 * library does the same. */
int CLIENT_CALL STRAVO_UnInitialize(void);

/* Returns libduven's decoder, or 0 before the first STRAVO_Initialize. */
ClientHandle CLIENT_CALL STRAVO_GetDecHandle(ClientHandle unused);

/* The login's session (39 characters are kept) and the directory server (79 characters), for all
 * later requests. Both look the server's name up, and so may block; a name that is not found leaves
 * the previous address in use. */
int CLIENT_CALL STRAVO_SetSession(const char* session);
int CLIENT_CALL STRAVO_SetDirSvr(const char* host, int port);

CLIENT_END_C

#endif
