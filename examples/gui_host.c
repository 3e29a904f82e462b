/* gui_host HOST PORT USER DEVICE [--lang FILE] [--seconds N]: a small Windows host.
 *
 * It logs in, shows the live video of DEVICE in one window and the configuration panel of DEVICE
 * in another, until either window is closed. With --seconds it closes them itself after N seconds
 * and exits with 0 only when pictures were shown and the panel has read the device. --lang names
 * the panel's language file (Chinese.txt beside the program by default). The password comes from
 * the environment variable KELPRA_PASSWORD.
 *
 * The panel's packets travel to the device in transparent configuration commands, whose 1028
 * bytes hold one MdvrCfgBlock each way. That road is this host's choice: the panel leaves it open.
 */
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "kelpra.h"
#include "quorvane.h"
#include "stravo.h"
#include "talvir.h"

_Static_assert(sizeof(MdvrCfgBlock) == MC_PARAM_SIZE, "a block fills a transparent command");

enum { LOGIN_WAIT_MS = 20000, ANSWER_WAIT_MS = 3000 };
/* Where the two windows show their contents on the screen. */
enum {
  VIDEO_X = 8,
  VIDEO_Y = 32,
  VIDEO_WIDTH = 528,
  VIDEO_HEIGHT = 432,
  PANEL_X = 8,
  PANEL_Y = 504
};

static const char* g_device;
static ClientHandle g_live;
static atomic_int g_pictures, g_answers; /* counted on the libraries' threads */

/* ---- The panel's road to the device -------------------------------------------------------- */

typedef struct Exchange {
  HANDLE done;
  MdvrCfgBlock* reply;
  int answered;
} Exchange;

/* Runs on the command channel's thread, while OnConfig waits on the window's thread. */
static void CLIENT_CALL OnTransparentAnswer(MCMessage* message, void* user) {
  Exchange* exchange = user;
  exchange->answered = message->result == 0;
  if (exchange->answered) memcpy(exchange->reply, (const void*)message->values[0], MC_PARAM_SIZE);
  KELPRA_MCReleaseMsg(message);
  SetEvent(exchange->done);
}

static int32_t CLIENT_CALL OnConfig(int32_t op, const MdvrCfgBlock* request, MdvrCfgBlock* reply,
                                    ClientValue user) {
  (void)user;
  Exchange exchange = {CreateEventA(NULL, TRUE, FALSE, NULL), reply, 0};
  ClientHandle command = 0;
  if (KELPRA_MCTransparentConfig(g_device, (uint32_t)op, request, &exchange, OnTransparentAnswer,
                                 &command) == 0) {
    WaitForSingleObject(exchange.done, ANSWER_WAIT_MS);
  }
  KELPRA_MCReleaseHandle(command); /* after this its callback cannot touch `exchange` */
  CloseHandle(exchange.done);
  if (exchange.answered) atomic_fetch_add(&g_answers, 1);
  return exchange.answered;
}

/* ---- Windows ------------------------------------------------------------------------------- */

static void CLIENT_CALL OnPicture(const TalvirDisplay* display, void* user) {
  (void)display;
  (void)user;
  atomic_fetch_add(&g_pictures, 1);
}

static LRESULT CALLBACK OnWindow(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_SIZE && g_live) STRAVO_AdjustedWndRect(g_live);
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, w, l);
}

/* A window whose client area, where the picture or the panel goes, has this place and size. */
static HWND MakeWindow(const char* title, int x, int y, int width, int height) {
  RECT frame = {x, y, x + width, y + height};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  char text[80];
  snprintf(text, sizeof text, "%s - %s", title, g_device);
  return CreateWindowA("KelpraHost", text, WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame.left, frame.top,
                       frame.right - frame.left, frame.bottom - frame.top, NULL, NULL,
                       GetModuleHandleA(NULL), NULL);
}

/* ---- The program --------------------------------------------------------------------------- */

static void CLIENT_CALL OnLogin(int code, void* user) { atomic_store((atomic_int*)user, code); }

int main(int argc, char** argv) {
  const char* language = NULL;
  int seconds = 0;
  for (int i = 5; i + 1 < argc; i += 2) {
    if (strcmp(argv[i], "--lang") == 0) language = argv[i + 1];
    if (strcmp(argv[i], "--seconds") == 0) seconds = atoi(argv[i + 1]);
  }
  if (argc < 5 || argc % 2 == 0 || atoi(argv[2]) <= 0) {
    fprintf(stderr, "usage: gui_host HOST PORT USER DEVICE [--lang FILE] [--seconds N]\n");
    return 2;
  }
  g_device = argv[4];

  KELPRA_Initialize();
  static atomic_int login = -1;
  KELPRA_RegLoginMsg(&login, OnLogin);
  KELPRA_LoginDirSvr(argv[1], atoi(argv[2]), argv[3], argv[3], getenv("KELPRA_PASSWORD"), 0);
  for (int waited = 0; login < 0 && waited < LOGIN_WAIT_MS; waited += 10) Sleep(10);
  KELPRA_RegLoginMsg(NULL, NULL);
  if (login != GPS_LOGIN_SUC) {
    printf("log in         FAILED (%d)\n", login);
    KELPRA_UnInitialize();
    return 1;
  }
  printf("log in         ok\n");
  KELPRA_MCStartWork();

  const WNDCLASSA kind = {.lpfnWndProc = OnWindow,
                          .hInstance = GetModuleHandleA(NULL),
                          .hCursor = LoadCursor(NULL, IDC_ARROW),
                          .hbrBackground = GetStockObject(BLACK_BRUSH),
                          .lpszClassName = "KelpraHost"};
  RegisterClassA(&kind);
  HWND video = MakeWindow("Live video", VIDEO_X, VIDEO_Y, VIDEO_WIDTH, VIDEO_HEIGHT);
  HWND panel = MakeWindow("Configuration", PANEL_X, PANEL_Y, MDVR_GetDisplayWidth(),
                          MDVR_GetDisplayHeight());

  STRAVO_OpenRealPlay(g_device, 0, 0, 0, 0, &g_live);
  STRAVO_SetRealDisplayCallBack(g_live, 0, (ClientValue)OnPicture);
  STRAVO_StartRealPlay(g_live, video);

  MDVR_SetConfigFunction(OnConfig, NULL, 0);
  if (language) MDVR_SetLangPath(language);
  if (!MDVR_DisplayConfig(panel, 0)) printf("panel          FAILED to open\n");

  if (seconds > 0) SetTimer(NULL, 0, 1000 * seconds, NULL);
  MSG message;
  while (GetMessageA(&message, NULL, 0, 0) > 0) {
    if (message.message == WM_TIMER && !message.hwnd) break; /* the --seconds are over */
    if (MDVR_DllPreTranslateMessage(&message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }

  STRAVO_CloseRealPlay(g_live);
  g_live = 0;
  if (IsWindow(video)) DestroyWindow(video);
  if (IsWindow(panel)) DestroyWindow(panel);
  KELPRA_MCStopWork();
  KELPRA_UnInitialize();
  printf("live video     %d pictures shown\n", g_pictures);
  printf("panel          %d packets answered\n", g_answers);
  return seconds > 0 && (g_pictures == 0 || g_answers == 0);
}
