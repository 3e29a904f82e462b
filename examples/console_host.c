/* console_host HOST PORT USER DEVICE [FOLDER]: a host of libkelpra and libstravo in plain C.
 *
 * It logs in, lists the devices, sends a command to DEVICE, plays its live video and saves a
 * picture of it as FOLDER/live.jpg, searches today's recordings and downloads the first one into
 * FOLDER, and logs out. Each step prints one line; the first that fails ends the program with 1.
 * The password comes from the environment variable KELPRA_PASSWORD, or else from a prompt. */
#include <ctype.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "kelpra.h"
#include "stravo.h"
#include "talvir.h"

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#include <windows.h>
#define getcwd _getcwd
#define chdir _chdir
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

enum { WAIT_MS = 20000, STEP_MS = 10, PICTURES_TO_SEE = 25, NOTHING = -1000 };

/* What a callback tells the main thread. Callbacks run on the libraries' threads. */
typedef struct Outcome {
  atomic_int code;  /* NOTHING until the callback has run */
  atomic_int count; /* records, files, frames or bytes, as the step says */
} Outcome;

static void Reset(Outcome* outcome) {
  atomic_store(&outcome->code, NOTHING);
  atomic_store(&outcome->count, 0);
}

static void Pause(int ms) {
#ifdef _WIN32
  Sleep(ms);
#else
  struct timespec pause = {0, ms * 1000000L};
  nanosleep(&pause, NULL);
#endif
}

/* Waits until the callback has given a failure, or success and `enough`; returns the code. */
static int Await(Outcome* outcome, int enough) {
  for (int waited = 0; waited < WAIT_MS; waited += STEP_MS) {
    const int code = atomic_load(&outcome->code);
    if (code != NOTHING && (code != 0 || atomic_load(&outcome->count) >= enough)) break;
    Pause(STEP_MS);
  }
  return atomic_load(&outcome->code);
}

static int Fail(const char* step, const char* why, int code) {
  printf("%-14s FAILED: %s (%d)\n", step, why, code);
  return 0;
}

/* ---- Callbacks ------------------------------------------------------------------------------ */

static void CLIENT_CALL OnLogin(int code, void* user) {
  atomic_store(&((Outcome*)user)->code, code);
}

static char g_devices[80]; /* the first few ids, for the list's line */

static void CLIENT_CALL OnDevice(int code, const void* record, void* user) {
  Outcome* outcome = user;
  if (code == DOWN_MSG_RECORD) {
    /* The records are the platform's; the simulator's begin with the device id. */
    const char* id = record;
    int length = 0;
    while (length < 31 && isprint((unsigned char)id[length])) ++length;
    const size_t used = strlen(g_devices);
    if (atomic_fetch_add(&outcome->count, 1) < 5) {
      snprintf(g_devices + used, sizeof g_devices - used, " %.*s", length, id);
    }
  } else if (code == DOWN_MSG_DONE || code == DOWN_MSG_FAILED) {
    atomic_store(&outcome->code, code == DOWN_MSG_DONE ? 0 : (int)(ClientValue)record);
  }
}

static void CLIENT_CALL OnCommand(MCMessage* message, void* user) {
  atomic_store(&((Outcome*)user)->code, (int)message->result);
  KELPRA_MCReleaseMsg(message);
}

static void CLIENT_CALL OnLive(int32_t code, void* user) {
  atomic_store(&((Outcome*)user)->code, code);
}

static void CLIENT_CALL OnPicture(const TalvirDisplay* display, void* user) {
  (void)display;
  atomic_fetch_add(&((Outcome*)user)->count, 1);
}

static SrchFileRecord g_found; /* the first file of the search */

static void CLIENT_CALL OnFile(const SrchFileRecord* file, void* user) {
  if (atomic_fetch_add(&((Outcome*)user)->count, 1) == 0) g_found = *file;
}

static int g_terminal; /* whether the download may show its progress on one line */

static void CLIENT_CALL OnChannel(uint32_t code, uint32_t value, void* user) {
  Outcome* outcome = user;
  if (code == RECV_MSG_PROGRESS) {
    atomic_store(&outcome->count, (int)value);
    if (g_terminal) printf("\r%-14s %u bytes", "download", value);
    fflush(stdout);
  } else {
    atomic_store(&outcome->code, code == RECV_MSG_FINISHED ? 0 : (int)value);
  }
}

/* ---- Steps ---------------------------------------------------------------------------------- */

static int LogIn(const char* host, int port, const char* user, const char* password) {
  Outcome login;
  Reset(&login);
  KELPRA_RegLoginMsg(&login, OnLogin);
  if (KELPRA_LoginDirSvr(host, port, user, user, password, 0) != 0) {
    return Fail("log in", "no socket", 1);
  }
  const int code = Await(&login, 0);
  KELPRA_RegLoginMsg(NULL, NULL); /* `login` lives on this stack frame only */
  if (code != GPS_LOGIN_SUC) return Fail("log in", "refused or no answer", code);
  char session[KELPRA_SESSION_SIZE] = "";
  KELPRA_GetSession(session, sizeof session - 1);
  printf("%-14s ok: %s:%d, session %s\n", "log in", host, port, session);
  return 1;
}

static int ListDevices(void) {
  Outcome list;
  Reset(&list);
  ClientHandle download = 0;
  KELPRA_DEVOpenDevDownEx(&download);
  KELPRA_DEVRegDevDownCBEx(download, &list, OnDevice);
  KELPRA_DEVStartDevDownEx(download, 0, 0);
  const int code = Await(&list, 0);
  KELPRA_DEVCloseDevDownEx(download); /* no callback runs after this */
  if (code != 0) return Fail("list devices", "download failed", code);
  printf("%-14s ok: %d devices:%s\n", "list devices", atomic_load(&list.count), g_devices);
  return 1;
}

static int SendCommand(const char* device) {
  static Outcome command; /* a late answer still finds it */
  Reset(&command);
  KELPRA_MCStartWork();
  int code = KELPRA_MCReadDevStatus(device, &command, OnCommand);
  if (code == 0) code = Await(&command, 0);
  if (code != 0) return Fail("send command", "no answer, or refused", code);
  printf("%-14s ok: %s answered the status request\n", "send command", device);
  return 1;
}

static int PlayLive(const char* device, const char* picture) {
  static int screen; /* On Linux the plug-in decodes for any window but null. */
  void* window = &screen;
#ifdef _WIN32
  window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
#endif
  Outcome live;
  Reset(&live);
  ClientHandle play = 0;
  STRAVO_OpenRealPlay(device, 0, 0, 0, 0, &play);
  STRAVO_SetRealMsgCallBack(play, &live, OnLive);
  STRAVO_SetRealDisplayCallBack(play, (ClientValue)&live, (ClientValue)OnPicture);
  STRAVO_StartRealPlay(play, window);
  const int code = Await(&live, PICTURES_TO_SEE);
  const int pictures = atomic_load(&live.count);
  if (code == MEDIA_MSG_OK && pictures >= PICTURES_TO_SEE) STRAVO_CaptureJPEG(play, picture);
  STRAVO_CloseRealPlay(play);
#ifdef _WIN32
  DestroyWindow(window);
#endif
  if (code != MEDIA_MSG_OK) return Fail("live video", "no stream", code);
  if (pictures < PICTURES_TO_SEE) return Fail("live video", "too few pictures", pictures);
  FILE* saved = fopen(picture, "rb");
  if (!saved) return Fail("live video", "no picture saved", 0);
  fclose(saved);
  printf("%-14s ok: %d pictures shown, one saved as %s\n", "live video", pictures, picture);
  return 1;
}

static int Search(const char* device) {
  const time_t now = time(NULL);
  const struct tm* today = localtime(&now);
  Outcome search;
  Reset(&search);
  ClientHandle handle = 0;
  STRAVO_SFOpenSrchFile(&handle, device, SRCH_LOCATION_DATA, SRCH_FILE_TYPE1);
  STRAVO_SFSetSearchFileCB(handle, &search, OnFile);
  STRAVO_SFSetSearchMsgCB(handle, &search, OnChannel);
  /* In this location 1 means started. */
  const int started = STRAVO_SFStartSearchFile(handle, today->tm_year + 1900, today->tm_mon + 1,
                                               today->tm_mday, 0, 0, 0, 24 * 3600 - 1) == 1;
  const int code = started ? Await(&search, 0) : CLIENT_FAILED;
  STRAVO_SFCloseSearchFile(handle);
  if (code != 0) return Fail("search", "failed", code);
  if (atomic_load(&search.count) == 0) return Fail("search", "no recording today", 0);
  printf("%-14s ok: found %d, the first %s\n", "search", atomic_load(&search.count), g_found.name);
  return 1;
}

static int Download(const char* path) {
  Outcome download;
  Reset(&download);
  remove(path); /* an existing file would be taken as the beginning */
  ClientHandle handle = 0;
  STRAVO_DFOpenDownFile(&handle, 0);
  STRAVO_DFSetDFileMsgCB(handle, &download, OnChannel);
  int code = STRAVO_DFStartDownFile(handle, &g_found, path);
  if (code == 0) code = Await(&download, 0);
  STRAVO_DFCloseDownFile(handle);
  if (code != 0) {
    if (g_terminal && atomic_load(&download.count) > 0) printf("\n"); /* below the progress */
    return Fail("download", "failed", code);
  }
  printf("%s%-14s ok: %d bytes in %s\n", g_terminal ? "\r" : "", "download",
         atomic_load(&download.count), path);
  return 1;
}

/* ---- The program ---------------------------------------------------------------------------- */

static const char* Password(void) {
  static char typed[128];
  const char* given = getenv("KELPRA_PASSWORD");
  if (given) return given;
  printf("password: ");
  fflush(stdout);
  if (!fgets(typed, sizeof typed, stdin)) {
    printf("\n");
    return "";
  }
  typed[strcspn(typed, "\r\n")] = 0;
  return typed;
}

int main(int argc, char** argv) {
  const int port = argc >= 5 ? atoi(argv[2]) : 0;
  if (argc < 5 || argc > 6 || port <= 0 || port > 65535) {
    fprintf(stderr,
            "usage: console_host HOST PORT USER DEVICE [FOLDER]\n"
            "  Logs in to the platform's directory server HOST:PORT, works with DEVICE and writes\n"
            "  live.jpg and a downloaded recording into FOLDER (the current one by default).\n"
            "  The password is taken from KELPRA_PASSWORD, or asked for.\n");
    return 2;
  }
  const char* host = argv[1];
  const char* user = argv[3];
  const char* device = argv[4];
  const char* password = Password();
  g_terminal = isatty(fileno(stdout));

  const char* folder = argc == 6 ? argv[5] : ".";
  char picture[512], recording[512], start[512];
  snprintf(picture, sizeof picture, "%s/live.jpg", folder);
  snprintf(recording, sizeof recording, "%s/recording.h264", folder);

  /* Loading the player plug-in moves the current folder; this host moves it back. */
  const int known = getcwd(start, sizeof start) != NULL;
  KELPRA_Initialize();
  if (!known || chdir(start) != 0) {
    Fail("start", "cannot keep the current folder", 0);
    KELPRA_UnInitialize();
    return 1;
  }
  printf("%-14s ok\n", "start");
  const int done = LogIn(host, port, user, password) && ListDevices() && SendCommand(device) &&
                   PlayLive(device, picture) && Search(device) && Download(recording);
  KELPRA_MCStopWork();
  KELPRA_LogoutDirSvr();
  KELPRA_UnInitialize();
  if (done) printf("%-14s ok\n", "log out");
  return done ? 0 : 1;
}
