/* What the media objects have in common: live video, live audio (RA), talk-back (TB), broadcast
 * (BC), snapshot (SN) and playback (PB).
 *
 * Once started, an object asks the directory server which server has its stream, connects to that
 * server and asks for the stream. Each failure is reported by a message; all but the snapshot then
 * start over five seconds later, until they are stopped. A Start fails while the library is not
 * initialised.
 *
 * Callbacks run on threads of the library, one at a time for each object, and none runs once the
 * object's Stop or Close has returned. Those two wait for a callback that is running, so a callback
 * must not wait for a thread that is calling them. A callback may call every export on its own
 * object but Close, and on other objects every export but Start, Stop, Close and those that replace
 * a callback.
 *
 * A null handle makes an export fail. One that has been closed is not detected. */
#ifndef STRAVO_MEDIA_H
#define STRAVO_MEDIA_H

#include "client_types.h"

CLIENT_BEGIN_C

enum {
  MEDIA_MSG_OK = 0,             /* live video or a broadcast has begun, or the server's notice 0 */
  MEDIA_MSG_REQ_ADDR_FAIL = -1, /* the directory server refused, or was silent for five seconds */
  MEDIA_MSG_REQ_ADDR_ERR2 = -2, /* the directory server refused with result 2 */
  MEDIA_MSG_CONNECT_FAIL = -4,  /* no connection, no usable answer in ten seconds, or link lost */
  MEDIA_MSG_STREAM_ACCEPTED = -5, /* not a failure: the stream begins. Not for live video */
  MEDIA_MSG_NOTICE_OTHER = -6,    /* a notice of the server; the stream goes on */
  MEDIA_MSG_STREAM_ERR3 = -9,     /* the stream was refused with result 3 */
  MEDIA_MSG_STREAM_ERR = -11,     /* ... with another result, or broken off by the server */
  MEDIA_MSG_END_OF_DATA = -12,    /* snapshot and playback: the server has sent everything */
  MEDIA_MSG_NOTICE6 = -13,        /* the server's notice 6; the stream goes on */
  MEDIA_MSG_STREAM_ERR5 = -14,    /* the stream was refused with result 5 */
  MEDIA_MSG_NOTICE7 = -15,        /* the server's notice 7; the stream goes on */
  MEDIA_MSG_PLAY_FINISHED = -16   /* playback has shown its last frame */
};

/* Frame tags. */
enum {
  FRAME_TYPE_KEY = 0x63643000,      /* H.264 in Annex B form: SPS, PPS, SEI and an IDR picture */
  FRAME_TYPE_VIDEO = 0x63643100,    /* any other H.264 picture */
  FRAME_TYPE_AUDIO_02 = 0x63643230, /* audio of RTP payload type 97 */
  FRAME_TYPE_AUDIO_99 = 0x63643939, /* ... 98 */
  FRAME_TYPE_AUDIO_1 = 1            /* ... 99 */
};

typedef void(CLIENT_CALL* MediaMsgCallBack)(int32_t code, void* user);

/* The bytes live only during the call. */
typedef void(CLIENT_CALL* MediaDataCallBack)(const uint8_t* data, uint32_t length,
                                             uint32_t frameType, uint32_t stampLow,
                                             uint32_t stampHigh, void* user);

/* The server (31 characters are kept) that the object asks in place of the directory server, from
 * its next request on. An empty host undoes that. */
int CLIENT_CALL STRAVO_SetRealServer(ClientHandle handle, const char* host, int port,
                                     ClientValue unused);
int CLIENT_CALL STRAVO_RASetRealServer(ClientHandle handle, const char* host, int port,
                                       ClientValue unused);
int CLIENT_CALL STRAVO_TBSetRealServer(ClientHandle handle, const char* host, int port,
                                       ClientValue unused);
int CLIENT_CALL STRAVO_BCSetRealServer(ClientHandle handle, const char* host, int port,
                                       ClientValue unused);
int CLIENT_CALL STRAVO_SNSetRealServer(ClientHandle handle, const char* host, int port,
                                       ClientValue unused);
int CLIENT_CALL STRAVO_PBSetRealServer(ClientHandle handle, const char* host, int port,
                                       ClientValue unused);

/* Null is none. Once these have returned, the old callback is not running on another thread. */
int CLIENT_CALL STRAVO_SetRealMsgCallBack(ClientHandle handle, void* user,
                                          MediaMsgCallBack callback);
int CLIENT_CALL STRAVO_RASetRAudioMsgCallBack(ClientHandle handle, void* user,
                                              MediaMsgCallBack callback);
int CLIENT_CALL STRAVO_TBSetTalkbackMsgCallBack(ClientHandle handle, void* user,
                                                MediaMsgCallBack callback);
int CLIENT_CALL STRAVO_BCSetBroadcastMsgCallBack(ClientHandle handle, void* user,
                                                 MediaMsgCallBack callback);
int CLIENT_CALL STRAVO_SNSetSnapMsgCB(ClientHandle handle, void* user, MediaMsgCallBack callback);
int CLIENT_CALL STRAVO_PBSetPlayMsgCallBack(ClientHandle handle, void* user,
                                            MediaMsgCallBack callback);

/* Only live video calls it: for every frame, with or without a window. */
int CLIENT_CALL STRAVO_SetRealDataCallBack(ClientHandle handle, void* user,
                                           MediaDataCallBack callback);

/* What the object received in the last second or so, in KB/s; 0 while no stream runs. */
int CLIENT_CALL STRAVO_GetFlowRate(ClientHandle handle, uint32_t* rate);
int CLIENT_CALL STRAVO_PBGetFlowRate(ClientHandle handle, uint32_t* rate);

/* Stop the object if need be, and delete it. Only the last fails for a null handle. */
int CLIENT_CALL STRAVO_CloseRealPlay(ClientHandle handle);
int CLIENT_CALL STRAVO_RACloseRealAudio(ClientHandle handle);
int CLIENT_CALL STRAVO_TBCloseTalkback(ClientHandle handle);
int CLIENT_CALL STRAVO_SNCloseSnapshot(ClientHandle handle);
int CLIENT_CALL STRAVO_PBClosePlayback(ClientHandle handle);
int CLIENT_CALL STRAVO_BCCloseBroadcast(ClientHandle handle);

CLIENT_END_C

#endif
