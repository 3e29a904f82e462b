/* libduven, the decoder front: it loads the player plug-in libtalvir and forwards to it.
 *
 * Unless its comment says otherwise, DUVEN_X calls the plug-in's TALVIR_X with the same arguments
 * and returns its result; talvir.h says what they mean and on which threads the callbacks run. The
 * result is 1, and nothing is called, when the handle is 0, when there is no decoder, no plug-in or
 * no such entry in it, or when a pointer that libduven itself would use is null.
 *
 * A `decoder` argument is what DUVEN_Initialize returned, or 0 for the same. An Open that takes one
 * returns 0 and writes a new handle, or returns 1 and writes nothing. Its Close frees the handle
 * and returns 0, whatever the plug-in answers. A handle that is closed or foreign is not detected.
 *
 * libduven has no thread and no lock: the plug-in is called on the caller's thread. */
#ifndef DUVEN_H
#define DUVEN_H

#include "client_types.h"

CLIENT_BEGIN_C

/* ---- The decoder ----------------------------------------------------------------------------- */

/* Loads the plug-in from "plugin\MDVR\" in libduven's folder, else from "plugin\MDVR\" in the
 * parent folder, else from libduven's folder. Returns the decoder, also when no plug-in was found;
 * 0 when out of memory. `flag` is not read.
 *
 * WARNING: this changes the current directory of the whole process, to the folder in which the
 * plug-in was found, or else to libduven's. Relative paths of the host change their meaning.
 *
 * A further call frees the plug-in and loads it again. Close every handle first, and let no other
 * thread call libduven meanwhile. */
ClientHandle CLIENT_CALL DUVEN_Initialize(uint32_t flag);

/* The decoder; 0 before the first DUVEN_Initialize. */
ClientHandle CLIENT_CALL DUVEN_GetDecHandle(void);

/* These three return 0 whenever there is a decoder. After DUVEN_UnInitialize the plug-in stays
 * loaded and usable. Unloading libduven un-initialises the plug-in once more and frees it. */
int CLIENT_CALL DUVEN_UnInitialize(ClientHandle decoder);
int CLIENT_CALL DUVEN_GetFileHeadLength(ClientHandle decoder, ClientValue a);
int CLIENT_CALL DUVEN_SetDDrawParam(ClientHandle decoder, ClientValue a);

/* Converts a frame tag of libstravo to the frame type that DUVEN_InputFrameData takes, and returns
 * 0. It needs no plug-in. A tag that it does not know becomes TALVIR_FRAME_UNKNOWN. */
int CLIENT_CALL DUVEN_GetFrmType(ClientHandle decoder, uint32_t frameTag, uint32_t* frameType);

/* ---- Play handles: streams ------------------------------------------------------------------- */

int CLIENT_CALL DUVEN_OpenPlayHandle(ClientHandle decoder, ClientHandle* play);
int CLIENT_CALL DUVEN_ClosePlayHandle(ClientHandle play);

/* DUVEN_InputFrameData's result when the plug-in's queue is full: reset the stream, and go on with
 * the next key frame. */
enum { DUVEN_ERR_FULL = -7 };

int CLIENT_CALL DUVEN_OpenStream(ClientHandle play, ClientValue head, ClientValue headLength,
                                 ClientValue queueSize);
int CLIENT_CALL DUVEN_CloseStream(ClientHandle play); /* the play handle stays open */
int CLIENT_CALL DUVEN_SetStreamMode(ClientHandle play, int mode);
int CLIENT_CALL DUVEN_SetStreamAttr(ClientHandle play, ClientValue a, ClientValue b);
int CLIENT_CALL DUVEN_SetDelayTime(ClientHandle play, ClientValue delay, ClientValue lateLimit);
int CLIENT_CALL DUVEN_InputStreamData(ClientHandle play, const void* data, int length);
int CLIENT_CALL DUVEN_InputFrameData(ClientHandle play, const void* data, int length,
                                     uint32_t frameType, uint32_t stampLow, uint32_t stampHigh);
int CLIENT_CALL DUVEN_GetVideoFrameNum(ClientHandle play, int* count);
int CLIENT_CALL DUVEN_GetSourceBufferRemain(ClientHandle play, int* remain);
int CLIENT_CALL DUVEN_ResetStream(ClientHandle play);

/* Writes `answer` only when the result is 0. */
int CLIENT_CALL DUVEN_SearchFrame(ClientHandle play, ClientValue a, ClientValue b, ClientValue c,
                                  uint32_t answer[3]);

/* ---- Play handles: files --------------------------------------------------------------------- */

/* What libduven hands on of the plug-in's TalvirFileInfo. It never writes the reserved fields. */
typedef struct DuvenFileInfo {
  uint8_t summary[16];
  uint8_t reserved1[16];
  uint32_t second;
  uint32_t reserved2;
  uint32_t first;
} DuvenFileInfo;

int CLIENT_CALL DUVEN_OpenFile(ClientHandle play, const char* path);
int CLIENT_CALL DUVEN_CloseFile(ClientHandle play); /* the play handle stays open */

/* Writes `info` whatever the result, with zeros where the plug-in gave nothing. */
int CLIENT_CALL DUVEN_GetFileInfo(ClientHandle play, DuvenFileInfo* info);

/* ---- Play handles: control, picture and sound ------------------------------------------------ */

int CLIENT_CALL DUVEN_Play(ClientHandle play);
int CLIENT_CALL DUVEN_Stop(ClientHandle play);
int CLIENT_CALL DUVEN_Pause(ClientHandle play, int pause);
int CLIENT_CALL DUVEN_OneByOne(ClientHandle play);
int CLIENT_CALL DUVEN_SetPlayRate(ClientHandle play, int rate);
int CLIENT_CALL DUVEN_SetPlayIFrame(ClientHandle play, int iframeOnly);
int CLIENT_CALL DUVEN_GetPlayTime(ClientHandle play, void* time);
int CLIENT_CALL DUVEN_SetPlayTime(ClientHandle play, int32_t time);
int CLIENT_CALL DUVEN_GetPlayStamp(ClientHandle play, uint64_t* stamp);

int CLIENT_CALL DUVEN_SetPlayWnd(ClientHandle play, void* window);
int CLIENT_CALL DUVEN_AdjustedWndRect(ClientHandle play);
int CLIENT_CALL DUVEN_FlashWnd(ClientHandle play);
int CLIENT_CALL DUVEN_CaptureBMP(ClientHandle play, const char* path);
int CLIENT_CALL DUVEN_CaptureJPEG(ClientHandle play, const char* path);

/* The handle only chooses the decoder: the plug-in gets (a, b, c). */
int CLIENT_CALL DUVEN_IFrameToBMP(ClientHandle play, ClientValue a, ClientValue b, ClientValue c);

int CLIENT_CALL DUVEN_PlaySound(ClientHandle play);
int CLIENT_CALL DUVEN_StopSound(ClientHandle play);
int CLIENT_CALL DUVEN_SetVolume(ClientHandle play, int volume);

int CLIENT_CALL DUVEN_SetDecCallBack(ClientHandle play, ClientValue user, ClientValue function);
int CLIENT_CALL DUVEN_SetDisplayCallBack(ClientHandle play, ClientValue user, ClientValue function);
int CLIENT_CALL DUVEN_SetUsrDataBack(ClientHandle play, ClientValue user, ClientValue function);
int CLIENT_CALL DUVEN_SetEndCallBack(ClientHandle play, ClientValue a, ClientValue b);

/* ---- Record files ---------------------------------------------------------------------------- */

int CLIENT_CALL DUVEN_OpenWriter(ClientHandle decoder, ClientHandle* writer, ClientValue a);
int CLIENT_CALL DUVEN_CloseWriter(ClientHandle writer);
int CLIENT_CALL DUVEN_SetFileHead(ClientHandle writer, ClientValue a, ClientValue b);
int CLIENT_CALL DUVEN_WriteFrame(ClientHandle writer, ClientValue a, ClientValue b, ClientValue c,
                                 ClientValue d, ClientValue e, ClientValue f, ClientValue g);

int CLIENT_CALL DUVEN_OpenReader(ClientHandle decoder, ClientHandle* reader, ClientValue a);
int CLIENT_CALL DUVEN_CloseReader(ClientHandle reader);
int CLIENT_CALL DUVEN_ReadTimeOffset(ClientHandle reader, ClientValue a, ClientValue b);

/* Writes `info` only when the result is 0. */
int CLIENT_CALL DUVEN_ReadFileInfo(ClientHandle reader, DuvenFileInfo* info);

/* ---- Record-file names: these need a decoder, but no plug-in --------------------------------- */

/* A name or the search pattern, with its terminating zero. */
enum { DUVEN_REC_NAME_SIZE = 44 };

typedef struct RecFileInfo {
  ClientTime begin; /* dayOfWeek and milliseconds keep what the caller put there */
  ClientTime end;   /* a copy of `begin` */
  int32_t channel;  /* from 0 */
  int32_t type;     /* 0, or 1 for a name made with any other type */
} RecFileInfo;

/* Writes a name such as "XXXXXXXX-130806-140509-140509-20010100.krec", DUVEN_REC_NAME_SIZE bytes
 * with its zero, and returns 0. Channels 0 to 8 and valid times of the years 2000 to 2099 make such
 * a name; other values would make a longer one, which could not be read back: for them it returns
 * 1 and writes nothing. */
int CLIENT_CALL DUVEN_MakeRecName(ClientHandle decoder, const ClientTime* time, uint32_t unused,
                                  int channel, int type, char* name);

/* Writes the wildcard pattern that finds record files in a folder, and returns 0. */
int CLIENT_CALL DUVEN_MakeRecFind(ClientHandle decoder, char* pattern);

/* Reads the name that follows the last '/' of `path` or, when it has none, the last '\'. Returns 0,
 * or 1 without writing `info` when there is no folder in front or it is not a record file's name.
 */
int CLIENT_CALL DUVEN_GetRecFileInfo(ClientHandle decoder, const char* path, RecFileInfo* info);

/* ---- Audio ----------------------------------------------------------------------------------- */

/* Runs on a thread of the plug-in, and no longer once DUVEN_CloseAudioCapture has returned. */
typedef void(CLIENT_CALL* DuvenCaptureCallBack)(const uint8_t* pcm, uint32_t length, void* user);

int CLIENT_CALL DUVEN_OpenAudioCapture(ClientHandle decoder, ClientHandle* capture, void* user,
                                       DuvenCaptureCallBack function);
int CLIENT_CALL DUVEN_CloseAudioCapture(ClientHandle capture);

int CLIENT_CALL DUVEN_OpenAudioEncoder(ClientHandle decoder, ClientHandle* encoder, int codec);
int CLIENT_CALL DUVEN_CloseAudioEncoder(ClientHandle encoder);
int CLIENT_CALL DUVEN_AudioEncoderHead(ClientHandle encoder, void* head, int* length);
int CLIENT_CALL DUVEN_AudioEncoderFrame(ClientHandle encoder, const void* pcm, int length,
                                        void* frame, int* frameLength);

int CLIENT_CALL DUVEN_OpenAudioPlayer(ClientHandle decoder, ClientHandle* player);
int CLIENT_CALL DUVEN_CloseAudioPlayer(ClientHandle player);
int CLIENT_CALL DUVEN_SetAudioMode(ClientHandle player, int mode, int backlogLimit);
int CLIENT_CALL DUVEN_SetAudioVolume(ClientHandle player, int volume);
int CLIENT_CALL DUVEN_PlayAudioSound(ClientHandle player, int on);
int CLIENT_CALL DUVEN_InputAudioHead(ClientHandle player, const void* head, int length);
int CLIENT_CALL DUVEN_InputAudioData(ClientHandle player, const void* data, int length,
                                     ClientValue stampLow, ClientValue stampHigh);
int CLIENT_CALL DUVEN_ResetAudioPlayer(ClientHandle player);

CLIENT_END_C

#endif
