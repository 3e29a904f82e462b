/* Sound: listening to a device (RA), talking with one (TB) and speaking to several (BC).
 *
 * All three are media objects; their servers, message callbacks and Close exports are in
 * stravo/media.h. Sound is played and recorded by the player plug-in, on the system's devices.
 *
 * An Open writes the new object's handle, or 0 when it fails. Of a device id, 31 characters are
 * kept. A Start fails on an object that is started, and a Stop on one that is not. */
#ifndef STRAVO_AUDIO_H
#define STRAVO_AUDIO_H

#include "client_types.h"

CLIENT_BEGIN_C

/* ---- Live audio ------------------------------------------------------------------------------ */

int CLIENT_CALL STRAVO_RAOpenRealAudio(const char* deviceId, int channel, int streamType,
                                       ClientValue unused1, ClientValue unused2,
                                       ClientHandle* handle);
int CLIENT_CALL STRAVO_RAStartRealAudio(ClientHandle handle);
int CLIENT_CALL STRAVO_RAStopRealAudio(ClientHandle handle);

/* These take a live-audio or a talk-back handle, and hold until its Stop. They return the plug-in's
 * result (see talvir.h), and fail while the object is not started. */
int CLIENT_CALL STRAVO_RAPlaySound(ClientHandle handle, int on);
int CLIENT_CALL STRAVO_TBPlaySound(ClientHandle handle, int on);
int CLIENT_CALL STRAVO_RASetVolume(ClientHandle handle, int volume);
int CLIENT_CALL STRAVO_TBSetVolume(ClientHandle handle, int volume);

/* ---- Talk-back ------------------------------------------------------------------------------- */

int CLIENT_CALL STRAVO_TBOpenTalkback(const char* deviceId, int channel, ClientValue unused,
                                      ClientHandle* handle);

/* Also fails when there is no microphone. What is said before MEDIA_MSG_STREAM_ACCEPTED, or while
 * the connection is down, is not sent. */
int CLIENT_CALL STRAVO_TBStartTalkback(ClientHandle handle);
int CLIENT_CALL STRAVO_TBStopTalkback(ClientHandle handle);

/* ---- Broadcast: a talk-back to a list of devices, of which nothing is heard ------------------ */

enum { STRAVO_MAX_BROADCAST_DEVICES = 1489 };

int CLIENT_CALL STRAVO_BCOpenBroadcast(ClientHandle* handle);

/* The list may change at any time. The server is looked up for the device that was last added to
 * an empty list. Adding fails for a pair that is listed and when the list is full, deleting for a
 * pair that is not listed. */
int CLIENT_CALL STRAVO_BCAddDevice(ClientHandle handle, const char* deviceId, int channel);
int CLIENT_CALL STRAVO_BCDelDevice(ClientHandle handle, const char* deviceId, int channel);

/* As for talk-back. MEDIA_MSG_OK follows MEDIA_MSG_STREAM_ACCEPTED. */
int CLIENT_CALL STRAVO_BCStartBroadcast(ClientHandle handle);
int CLIENT_CALL STRAVO_BCStopBroadcast(ClientHandle handle);

CLIENT_END_C

#endif
