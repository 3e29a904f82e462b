/* Live video of one channel of a device. See media.h for the messages, the data callback, the flow
 * rate and STRAVO_CloseRealPlay, and for what a callback may do.
 *
 * MEDIA_MSG_OK says that the stream runs. Video begins with a key frame, and after a lost packet
 * goes on with the next one. A stamp is the device's own; that of an audio frame is never later
 * than the last video frame's.
 *
 * The stream and the view, which shows it in a window, are independent of each other. */
#ifndef STRAVO_LIVE_H
#define STRAVO_LIVE_H

#include "client_types.h"

CLIENT_BEGIN_C

/* ---- The stream ------------------------------------------------------------------------------ */

/* 31 characters of the identifier are kept. */
int CLIENT_CALL STRAVO_OpenRealPlay(const char* deviceId, int channel, int streamType,
                                    ClientValue unused1, ClientValue unused2, ClientHandle* handle);

/* Does STRAVO_StartView, and starts the stream. Fails, and changes nothing, when it is started. */
int CLIENT_CALL STRAVO_StartRealPlay(ClientHandle handle, void* window);

/* Ends the stream and the view. Fails, and changes nothing, when it is not started. */
int CLIENT_CALL STRAVO_StopRealPlay(ClientHandle handle);

/* Queues a camera command, whose three values go to the device as they are. Of more than five that
 * are waiting, the oldest is dropped. Fails while no stream runs. */
int CLIENT_CALL STRAVO_PtzCtrl(ClientHandle handle, int a, int b, int c);

/* Turns the sound of the present view on or off. While it is on, each stream asks the device to
 * send audio. Succeeds without a view too. */
int CLIENT_CALL STRAVO_PlaySound(ClientHandle handle, int on);

/* ---- The view -------------------------------------------------------------------------------- */

/* Shows the stream in `window`, an HWND, in place of the view before. Null changes nothing. */
int CLIENT_CALL STRAVO_StartView(ClientHandle handle, void* window);
int CLIENT_CALL STRAVO_StopView(ClientHandle handle);

/* `function` is a TalvirDecodeCallBack, a TalvirDisplayCallBack or a TalvirUserDataCallBack (see
 * talvir.h), or 0. The first takes effect with the next view, the others at once. They run on the
 * plug-in's thread, and may call every export but those that start, stop or close. */
int CLIENT_CALL STRAVO_SetRealDecCallBack(ClientHandle handle, ClientValue user,
                                          ClientValue function);
int CLIENT_CALL STRAVO_SetRealDisplayCallBack(ClientHandle handle, ClientValue user,
                                              ClientValue function);
int CLIENT_CALL STRAVO_SetRealDecUsrDataCallBack(ClientHandle handle, ClientValue user,
                                                 ClientValue function);

/* These fail without a view, and otherwise return the result of the plug-in's entry of the same
 * name. A new view has forgotten the mode and the delay. */
int CLIENT_CALL STRAVO_SetStreamMode(ClientHandle handle, int mode);
int CLIENT_CALL STRAVO_SetDelayTime(ClientHandle handle, ClientValue delay, ClientValue lateLimit);
int CLIENT_CALL STRAVO_CaptureBMP(ClientHandle handle, const char* path);
int CLIENT_CALL STRAVO_CaptureJPEG(ClientHandle handle, const char* path);

/* From 0 to 100. Fails without a view. */
int CLIENT_CALL STRAVO_SetVolume(ClientHandle handle, int volume);

/* Call it when the window was resized or uncovered. Succeeds without a view too. */
int CLIENT_CALL STRAVO_AdjustedWndRect(ClientHandle handle);

/* ---- Exports that hosts bind, and that do nothing -------------------------------------------- */

/* They always fail. On 32-bit Windows their names are ?STRAVO_StartRecord@@YGHJPBD@Z and
 * ?STRAVO_StopRecord@@YGHJ@Z. */
int CLIENT_CALL STRAVO_StartRecord(ClientHandle handle, const char* path);
int CLIENT_CALL STRAVO_StopRecord(ClientHandle handle);

/* They succeed when there is a view. */
int CLIENT_CALL STRAVO_GetDivPlay(ClientHandle handle, ClientValue a, ClientValue b);
int CLIENT_CALL STRAVO_GetDivRect(ClientHandle handle, ClientValue a, ClientValue b);
int CLIENT_CALL STRAVO_SetDivHwnd(ClientHandle handle, ClientValue a, ClientValue b);
int CLIENT_CALL STRAVO_SetDivPlay(ClientHandle handle, ClientValue a, ClientValue b);
int CLIENT_CALL STRAVO_SetDivRect(ClientHandle handle, ClientValue a, ClientValue b);

CLIENT_END_C

#endif
