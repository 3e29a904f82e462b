/* libtalvir, the player plug-in that libduven loads: H.264 video and G.726 audio.
 *
 * Hosts do not call it themselves. They come here for the meaning of the values that libduven and
 * libstravo pass on unchanged. libduven finds each entry by its plain name, on every target.
 *
 * Every entry returns one of the results below and may be called from any thread. Buffers and texts
 * stay the caller's; the plug-in copies what it keeps. What a callback is given lives only during
 * that call. No callback runs once the Close of its handle has returned, so a callback must not
 * close its handle, nor wait for a thread that is closing it or replacing the callback.
 *
 * On Linux the plug-in has no screen and no sound card: it decodes all the same. */
#ifndef TALVIR_H
#define TALVIR_H

#include "client_types.h"

CLIENT_BEGIN_C

enum {
  TALVIR_OK = 0,
  TALVIR_ERR_HANDLE = -1,             /* not an open handle of the right kind */
  TALVIR_ERR_ARGUMENT = -2,           /* a null pointer, or a value out of range */
  TALVIR_ERR_STATE = -3,              /* no stream is open, or no picture has been shown yet */
  TALVIR_ERR_FORMAT = -4,             /* an unknown codec or frame type, or a damaged frame */
  TALVIR_ERR_DEVICE = -5,             /* there is no sound device */
  TALVIR_ERR_FILE = -6,               /* the file cannot be written */
  TALVIR_ERR_FULL = -7,               /* the frame does not fit into the queue, and was not taken */
  TALVIR_ERR_RESOURCE = CLIENT_FAILED /* out of memory or threads */
};

/* Closes every handle that is still open, as unloading does. New ones may be opened afterwards. */
int CLIENT_CALL TALVIR_UnInitialize(void);

/* ---- Formats ---------------------------------------------------------------------------------
 *
 * A video frame is one H.264 picture in Annex B form. A key frame is an IDR picture, with the SPS
 * and the PPS in front.
 *
 * PCM is signed 16-bit little-endian, one channel, 8000 samples a second.
 *
 * An audio frame is bare G.726 at 40 kbit/s, with no header: five bits for each sample, packed from
 * the least significant bit up as in RFC 3551 (FFmpeg calls this "g726le"). Its length is any
 * positive multiple of 5 bytes, that is of 8 samples. The coder's state runs on from frame to
 * frame, so a stream's frames put end to end are one G.726 stream, wherever it was cut. */

/* Frame types, as DUVEN_GetFrmType gives them. The three audio types mean the same. */
enum {
  TALVIR_FRAME_KEY = 0x63643030,      /* "00dc" */
  TALVIR_FRAME_VIDEO = 0x63643130,    /* "01dc" */
  TALVIR_FRAME_AUDIO_02 = 0x63643230, /* "02dc" */
  TALVIR_FRAME_AUDIO_09 = 0x63643930, /* "09dc" */
  TALVIR_FRAME_AUDIO_1 = 1,
  TALVIR_FRAME_FILE_INFO = 2,       /* not played: TALVIR_ERR_FORMAT */
  TALVIR_FRAME_UNKNOWN = 0x63643939 /* "99dc"; not played: TALVIR_ERR_FORMAT */
};

enum {
  TALVIR_CODEC_G726_40K = 1, /* the only audio codec */
  TALVIR_SAMPLE_RATE = 8000,
  TALVIR_G726_BIT_RATE = 40000,
  TALVIR_PCM_UNIT = 16,       /* bytes of PCM that become ... */
  TALVIR_G726_UNIT = 5,       /* ... this many bytes of G.726 */
  TALVIR_CAPTURE_BLOCK = 640, /* bytes of PCM in a captured block: 40 ms, or 200 bytes of G.726 */
  TALVIR_FULL_VOLUME = 100    /* volumes run from 0; others are taken as the nearest end */
};

/* The audio head: 16 bytes, little-endian. The one valid head is
 * 01 00 00 00  40 1F 00 00  01 00  10 00  40 9C 00 00. */
typedef struct TalvirAudioHead {
  uint32_t codec;         /* TALVIR_CODEC_G726_40K */
  uint32_t sampleRate;    /* TALVIR_SAMPLE_RATE */
  uint16_t channels;      /* 1 */
  uint16_t bitsPerSample; /* 16, of the PCM */
  uint32_t bitRate;       /* TALVIR_G726_BIT_RATE */
} TalvirAudioHead;

/* ---- Play handles ----------------------------------------------------------------------------
 *
 * Each has a queue of frames and a thread that decodes and shows them and runs the callbacks. */

int CLIENT_CALL TALVIR_OpenPlayHandle(ClientHandle* play);
int CLIENT_CALL TALVIR_ClosePlayHandle(ClientHandle play);

/* Starts an empty stream whose queue holds `queueSize` bytes; a frame counts as 64 bytes at least.
 * H.264 describes itself, so `head` and `headLength` are not read. */
int CLIENT_CALL TALVIR_OpenStream(ClientHandle play, ClientValue head, ClientValue headLength,
                                  ClientValue queueSize);

/* Pictures are stretched over the client area of `window`, an HWND. While it is null, video frames
 * are passed over undecoded. On Linux any other value turns decoding on. */
int CLIENT_CALL TALVIR_SetPlayWnd(ClientHandle play, void* window);

/* Has the last picture drawn again: call it when the window was resized or uncovered. */
int CLIENT_CALL TALVIR_AdjustedWndRect(ClientHandle play);

enum {
  /* Frames are shown as they come, whatever their stamps. A new handle is in this mode. */
  TALVIR_STREAM_LIVE = 0,
  /* Video frames are shown as far apart as their stamps, in microseconds, say. A frame that
   * would be over half a second late or ten seconds early is shown at once, and sets the pace. */
  TALVIR_STREAM_PACED = 1
};
int CLIENT_CALL TALVIR_SetStreamMode(ClientHandle play, int mode);

/* For live mode, in milliseconds, both 0 at first. Each frame is held back for `delay`. One that is
 * later than that by more than `lateLimit` is decoded but not shown, to catch up, unless it is the
 * newest; 0 is no limit. Neither may exceed a minute. */
int CLIENT_CALL TALVIR_SetDelayTime(ClientHandle play, ClientValue delay, ClientValue lateLimit);

/* Queues one frame. Video starts with the first key frame. Audio frames are played when the video
 * frames before them have been shown. A video frame without a start code, or an audio frame of a
 * wrong length, gives TALVIR_ERR_FORMAT; damage inside a picture is concealed or skipped. */
int CLIENT_CALL TALVIR_InputFrameData(ClientHandle play, const void* data, int length,
                                      uint32_t frameType, uint32_t stampLow, uint32_t stampHigh);

/* Empties the queue and waits for a key frame. The last picture stays; the play stamp becomes 0. */
int CLIENT_CALL TALVIR_ResetStream(ClientHandle play);

/* The number of video frames that were queued and are not yet shown or passed over. */
int CLIENT_CALL TALVIR_GetVideoFrameNum(ClientHandle play, int* count);

/* The stamp of the picture last shown; 0 when none was since the stream was opened or reset. */
int CLIENT_CALL TALVIR_GetPlayStamp(ClientHandle play, uint64_t* stamp);

/* While paused the queue takes frames and none leaves it. */
int CLIENT_CALL TALVIR_Pause(ClientHandle play, int pause);

/* While on, everything but key frames is passed over. Full video resumes with a key frame. */
int CLIENT_CALL TALVIR_SetPlayIFrame(ClientHandle play, int iframeOnly);

/* Sound is off at first, and at full volume. It is played as by a new audio player (see below), and
 * so follows the picture by 300 ms. PlaySound may give TALVIR_ERR_DEVICE. */
int CLIENT_CALL TALVIR_PlaySound(ClientHandle play);
int CLIENT_CALL TALVIR_StopSound(ClientHandle play);
int CLIENT_CALL TALVIR_SetVolume(ClientHandle play, int volume);

/* Write the picture last shown, at the stream's own size, before they return. */
int CLIENT_CALL TALVIR_CaptureBMP(ClientHandle play, const char* path);
int CLIENT_CALL TALVIR_CaptureJPEG(ClientHandle play, const char* path);

/* A decoded picture, as planar 8-bit YUV 4:2:0. */
typedef struct TalvirPicture {
  uint64_t stamp;
  int32_t width;
  int32_t height;
  const uint8_t* planes[3]; /* Y, U, V */
  int32_t strides[3];       /* bytes from one row to the next */
} TalvirPicture;

/* A picture that has just been drawn. */
typedef struct TalvirDisplay {
  uint64_t stamp;
  int32_t width; /* of the window's client area; without a `dc`, of the picture */
  int32_t height;
  void* dc; /* an HDC on which to draw over the picture; null on Linux, or for an empty window */
} TalvirDisplay;

typedef void(CLIENT_CALL* TalvirDecodeCallBack)(const TalvirPicture* picture, void* user);
typedef void(CLIENT_CALL* TalvirDisplayCallBack)(const TalvirDisplay* display, void* user);
/* `data` is the payload of an H.264 "user data unregistered" message, its 16-byte UUID first. */
typedef void(CLIENT_CALL* TalvirUserDataCallBack)(const uint8_t* data, uint32_t length, void* user);

/* `function` is a callback of the matching type above, or 0 for none. For each picture the order is
 * user data, decode, display. Once one of these has returned, the callback it replaced is over. */
int CLIENT_CALL TALVIR_SetDecCallBack(ClientHandle play, ClientValue user, ClientValue function);
int CLIENT_CALL TALVIR_SetDisplayCallBack(ClientHandle play, ClientValue user,
                                          ClientValue function);
int CLIENT_CALL TALVIR_SetUsrDataBack(ClientHandle play, ClientValue user, ClientValue function);

/* ---- Audio capture and encoder --------------------------------------------------------------- */

/* Runs on the capture's own thread, with TALVIR_CAPTURE_BLOCK bytes of PCM. */
typedef void(CLIENT_CALL* TalvirCaptureCallBack)(const uint8_t* pcm, uint32_t length, void* user);

/* Records from the system's default microphone; TALVIR_ERR_DEVICE when there is none. */
int CLIENT_CALL TALVIR_OpenAudioCapture(ClientHandle* capture, void* user,
                                        TalvirCaptureCallBack function);
int CLIENT_CALL TALVIR_CloseAudioCapture(ClientHandle capture);

/* Any codec but TALVIR_CODEC_G726_40K gives TALVIR_ERR_FORMAT. */
int CLIENT_CALL TALVIR_OpenAudioEncoder(ClientHandle* encoder, int codec);
int CLIENT_CALL TALVIR_CloseAudioEncoder(ClientHandle encoder);

/* Writes a TalvirAudioHead to `head` and its size to `length`, whose old value is not read. */
int CLIENT_CALL TALVIR_AudioEncoderHead(ClientHandle encoder, void* head, int* length);

/* Makes one audio frame of `length` bytes of PCM, a positive multiple of TALVIR_PCM_UNIT.
 * `frameLength` holds the room in `frame` before the call, and the frame's length after it. */
int CLIENT_CALL TALVIR_AudioEncoderFrame(ClientHandle encoder, const void* pcm, int length,
                                         void* frame, int* frameLength);

/* ---- Audio player -----------------------------------------------------------------------------
 *
 * It decodes on the caller's thread and plays on the system's default device. It opens without a
 * device too, and is then silent. Sound is on at first, and at full volume. */

int CLIENT_CALL TALVIR_OpenAudioPlayer(ClientHandle* player);
int CLIENT_CALL TALVIR_CloseAudioPlayer(ClientHandle player);

/* Starts a new stream. After a head that is not the valid one, this and every frame give
 * TALVIR_ERR_FORMAT until a valid head or a reset. With no head at all, G.726 is assumed. */
int CLIENT_CALL TALVIR_InputAudioHead(ClientHandle player, const void* head, int length);

/* Plays one audio frame after those before it; the stamp is not read. */
int CLIENT_CALL TALVIR_InputAudioData(ClientHandle player, const void* data, int length,
                                      ClientValue stampLow, ClientValue stampHigh);

enum {
  TALVIR_AUDIO_PROMPT = 0, /* for conversation: sound starts 60 ms after its frame */
  TALVIR_AUDIO_SMOOTH = 1  /* for listening: 300 ms after, which rides out an uneven link */
};
/* When more than `backlogLimit` milliseconds are waiting to be heard they are dropped. It is at
 * least twice the mode's delay and at most a minute. A new player is smooth, with a limit of 2000.
 */
int CLIENT_CALL TALVIR_SetAudioMode(ClientHandle player, int mode, int backlogLimit);

int CLIENT_CALL TALVIR_SetAudioVolume(ClientHandle player, int volume);

/* Turning the sound on may give TALVIR_ERR_DEVICE. */
int CLIENT_CALL TALVIR_PlayAudioSound(ClientHandle player, int on);

/* Drops what is waiting to be heard, and forgets the head and the coder's state. */
int CLIENT_CALL TALVIR_ResetAudioPlayer(ClientHandle player);

/* ---- Entries that this plug-in does not have ---------------------------------------------------
 *
 * libstravo needs none of them. libduven forwards them to a plug-in that has them, and otherwise
 * answers 1. Such a plug-in says what the values mean. */

typedef struct TalvirFileInfo {
  uint8_t summary[16];
  uint32_t first;
  uint32_t second;
  uint8_t unused[40];
} TalvirFileInfo;

int CLIENT_CALL TALVIR_Initialize(void); /* never called */
int CLIENT_CALL TALVIR_GetFileHeadLength(ClientValue a);
int CLIENT_CALL TALVIR_SetDDrawParam(ClientValue a);
int CLIENT_CALL TALVIR_IFrameToBMP(ClientValue a, ClientValue b, ClientValue c);
int CLIENT_CALL TALVIR_SetStreamAttr(ClientHandle play, ClientValue a, ClientValue b);
int CLIENT_CALL TALVIR_InputStreamData(ClientHandle play, const void* data, int length);
int CLIENT_CALL TALVIR_CloseStream(ClientHandle play);
int CLIENT_CALL TALVIR_GetSourceBufferRemain(ClientHandle play, int* remain);
int CLIENT_CALL TALVIR_SearchFrame(ClientHandle play, ClientValue a, ClientValue b, ClientValue c,
                                   uint32_t answer[3]);
int CLIENT_CALL TALVIR_OpenFile(ClientHandle play, const char* path);
int CLIENT_CALL TALVIR_CloseFile(ClientHandle play);
int CLIENT_CALL TALVIR_GetFileInfo(ClientHandle play, TalvirFileInfo* info);
int CLIENT_CALL TALVIR_Play(ClientHandle play);
int CLIENT_CALL TALVIR_Stop(ClientHandle play);
int CLIENT_CALL TALVIR_OneByOne(ClientHandle play);
int CLIENT_CALL TALVIR_SetPlayRate(ClientHandle play, int rate);
int CLIENT_CALL TALVIR_GetPlayTime(ClientHandle play, void* time);
int CLIENT_CALL TALVIR_SetPlayTime(ClientHandle play, int32_t time);
int CLIENT_CALL TALVIR_SetEndCallBack(ClientHandle play, ClientValue a, ClientValue b);
int CLIENT_CALL TALVIR_FlashWnd(ClientHandle play);
int CLIENT_CALL TALVIR_OpenWriter(ClientHandle* writer, ClientValue a);
int CLIENT_CALL TALVIR_SetFileHead(ClientHandle writer, ClientValue a, ClientValue b);
int CLIENT_CALL TALVIR_WriteFrame(ClientHandle writer, ClientValue a, ClientValue b, ClientValue c,
                                  ClientValue d, ClientValue e, ClientValue f, ClientValue g);
int CLIENT_CALL TALVIR_CloseWriter(ClientHandle writer);
int CLIENT_CALL TALVIR_OpenReader(ClientHandle* reader, ClientValue a);
int CLIENT_CALL TALVIR_ReadFileInfo(ClientHandle reader, TalvirFileInfo* info);
int CLIENT_CALL TALVIR_ReadTimeOffset(ClientHandle reader, ClientValue a, ClientValue b);
int CLIENT_CALL TALVIR_CloseReader(ClientHandle reader);

CLIENT_END_C

#endif
