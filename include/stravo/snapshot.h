/* Snapshot: fetches a picture of one channel of a device through a data server. It is a media
 * object: media.h has its other exports, and the rules for its callbacks.
 *
 * MEDIA_MSG_END_OF_DATA follows the pictures. After that, as after any failure, the snapshot does
 * nothing more until it is stopped and started again. */
#ifndef STRAVO_SNAPSHOT_H
#define STRAVO_SNAPSHOT_H

#include "stravo/media.h"

CLIENT_BEGIN_C

/* Called for each picture that the server sends, with a value of the server's. The picture lives
 * only during the call. */
typedef void(CLIENT_CALL* SnapDataCallBack)(const uint8_t* picture, uint32_t length, uint32_t value,
                                            void* user);

/* Makes a snapshot, which the host closes. It keeps 31 characters of the device id. Returns 1 and
 * writes a null handle when out of memory. */
int CLIENT_CALL STRAVO_SNOpenSnapshot(ClientHandle* snapshot, const char* deviceId, int channel);

int CLIENT_CALL STRAVO_SNSetSnapDataCB(ClientHandle snapshot, void* user,
                                       SnapDataCallBack callback);

/* Returns 1 until the previous start has been stopped, even one that has ended. */
int CLIENT_CALL STRAVO_SNStartSnapshot(ClientHandle snapshot);
/* Returns 1 when it was not started. */
int CLIENT_CALL STRAVO_SNStopSnapshot(ClientHandle snapshot);

CLIENT_END_C

#endif
