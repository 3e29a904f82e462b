/* Playback: plays a file that a search has found. It is a media object: media.h has its other
 * exports, and the rules for its callback. What the server sends is kept in a temporary file, so a
 * pause loses nothing and a seek within it needs no server; frames for which the disk has no room
 * are left out. Positions are milliseconds from the beginning of the file.
 *
 * MEDIA_MSG_END_OF_DATA says that all has been received, and MEDIA_MSG_PLAY_FINISHED that it has
 * been played; from then on the playback does nothing until it is stopped and started again.
 *
 * After a failure it asks again from the received position. When the server has broken the stream
 * off (MEDIA_MSG_STREAM_ERR), it empties the cache and asks from the start position instead. */
#ifndef STRAVO_PLAYBACK_H
#define STRAVO_PLAYBACK_H

#include "stravo/media.h"
#include "stravo/search.h"

CLIENT_BEGIN_C

/* Makes a playback, which the host closes. Returns 1 and writes a null handle when out of memory.
 */
int CLIENT_CALL STRAVO_PBOpenPlayBack(ClientHandle* playback);

/* Plays the file in `window`, an HWND; with a null window nothing is decoded. The record is copied,
 * and the two parameters go to the server unchanged. Whenever the cache runs dry, playing waits for
 * ten seconds' worth of frames or the end of the data. Returns 1 when already started, or when the
 * temporary file cannot be made. */
int CLIENT_CALL STRAVO_PBStartPlayback(ClientHandle playback, const SrchFileRecord* file,
                                       uint32_t playParam1, uint32_t startPosition,
                                       uint32_t playParam2, int iframeOnly, void* window);
/* Closes the decoder and deletes the temporary file. Returns 1 when it was not started. */
int CLIENT_CALL STRAVO_PBStopPlayback(ClientHandle playback);

/* Frames go on arriving during a pause. The setting outlasts a stop. */
int CLIENT_CALL STRAVO_PBPause(ClientHandle playback, int pause);

/* Within what has been received, goes on from the nearest key frame at or before the position.
 * Otherwise the position becomes the start position, and the server is asked anew. Returns 1 until
 * the server has described the file. */
int CLIENT_CALL STRAVO_PBSetPlayTime(ClientHandle playback, uint32_t position);

/* Key frames only: tells both the decoder and the server. */
int CLIENT_CALL STRAVO_PBSetPlayIFrame(ClientHandle playback, int iframeOnly);

/* The position of the picture being shown, or the start position while there is none. */
int CLIENT_CALL STRAVO_PBGetPlayTime(ClientHandle playback, uint32_t* position);
/* The position of the last frame received: 0 before the first, and the start position while a new
 * stream is awaited after a seek. */
int CLIENT_CALL STRAVO_PBGetDownTime(ClientHandle playback, uint32_t* position);

/* These go to the decoder of a started playback. Only CaptureBMP returns the decoder's result. */
int CLIENT_CALL STRAVO_PBPlaySound(ClientHandle playback, int on);
int CLIENT_CALL STRAVO_PBSetVolume(ClientHandle playback, int volume);
int CLIENT_CALL STRAVO_PBCaptureBMP(ClientHandle playback, const char* path);

CLIENT_END_C

#endif
