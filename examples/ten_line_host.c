/* ten_line_host HOST PORT DEVICE: the README's host. It logs in, counts two seconds of the device's
 * live video, and logs out; the exit status is 0 when frames came. */
#include <stdio.h>
#include <stdlib.h>

#include "kelpra.h"
#include "stravo.h"
#ifdef _WIN32
#include <windows.h>
#define sleep(seconds) Sleep(1000 * (seconds))
#else
#include <unistd.h>
#endif

static _Atomic int login = -1, frames = 0; /* the callbacks run on the libraries' threads */
static void CLIENT_CALL OnLogin(int code, void* user) { login = code; }
static void CLIENT_CALL OnFrame(const uint8_t* data, uint32_t length, uint32_t type, uint32_t low,
                                uint32_t high, void* user) {
  frames++;
}

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  ClientHandle live = 0;
  KELPRA_Initialize(); /* libstravo too */
  KELPRA_RegLoginMsg(NULL, OnLogin);
  KELPRA_LoginDirSvr(argv[1], atoi(argv[2]), "demo", "demo", getenv("KELPRA_PASSWORD"), 0);
  while (login < 0) sleep(1);
  STRAVO_OpenRealPlay(argv[3], 0, 0, 0, 0, &live);
  STRAVO_SetRealDataCallBack(live, NULL, OnFrame);
  STRAVO_StartRealPlay(live, NULL); /* no window: frames only */
  sleep(2);
  STRAVO_CloseRealPlay(live);
  KELPRA_UnInitialize();
  printf("login %d, %d frames\n", login, frames);
  return login != GPS_LOGIN_SUC || frames == 0;
}
