/* Starting and ending libkelpra, and the login to the directory server.
 *
 * Any thread may call these functions. A null text counts as an empty one. */
#ifndef KELPRA_LOGIN_H
#define KELPRA_LOGIN_H

#include "client_types.h"

CLIENT_BEGIN_C

/* Codes of the login callback. When the first attempt after KELPRA_LoginDirSvr fails, no other
 * follows. A login that was once up is tried again every 10 seconds, except where it says "final".
 */
enum {
  GPS_LOGIN_SUC = 0,        /* logged in; also after each automatic re-login */
  GPS_LOGIN_FAILED = 1,     /* no answer, another refusal, or the server has dropped the login */
  GPS_LOGIN_DISCNT = 2,     /* the server was silent for 30 seconds; tried again at once */
  GPS_LOGIN_ERR_1 = 3,      /* refused with result 1 */
  GPS_LOGIN_ERR_2 = 4,      /* refused with result 2 */
  GPS_LOGIN_ERR_4 = 6,      /* refused with result 4; final */
  GPS_LOGIN_NOTICE_7 = 7,   /* logged off by the server's notice 7; final */
  GPS_LOGIN_NOTICE_11 = 8,  /* logged off by notice 11; final */
  GPS_LOGIN_ERR_6 = 9,      /* refused with result 6 */
  GPS_LOGIN_ERR_9 = 10,     /* refused with result 9 */
  GPS_LOGIN_NOTICE_15 = 11, /* logged off by notice 15; final */
  GPS_LOGIN_NOTICE_17 = 12  /* logged off by notice 17; final */
};

/* The code of the device-change callback. */
enum { DEV_CHANGE_LIST = 0 };

/* Buffer sizes, with the terminator. */
enum { KELPRA_SESSION_SIZE = 40, KELPRA_MD5_TEXT_SIZE = 33 };

/* Both run on the login thread, which sends no keep-alive meanwhile. They may call anything but
 * KELPRA_LoginDirSvr, KELPRA_LogoutDirSvr and KELPRA_UnInitialize, which wait for that thread. */
typedef void(CLIENT_CALL* LoginMsgCallBack)(int code, void* user);
typedef void(CLIENT_CALL* DevChangeCallBack)(int code, void* user);

/* Initialises libstravo and libmirrel. Returns 0. */
int CLIENT_CALL KELPRA_Initialize(void);

/* Logs out, forgets the session, the server and the two callbacks above, and un-initialises
 * libstravo and libmirrel; returns the latter's result. The command channel and open objects stay
 * the host's to stop and close. Unloading the library runs this too. */
int CLIENT_CALL KELPRA_UnInitialize(void);

/* How often a device command is sent, and how many attempts a download or an upload makes: 2 at
 * first, and kept within 1 to 10. It holds for work that starts later. Returns `count` as given. */
int CLIENT_CALL KELPRA_SetRecntCount(int count);

/* Each replaces the callback; null removes it. On return the old one is not running on another
 * thread. They return 0. */
int CLIENT_CALL KELPRA_RegLoginMsg(void* user, LoginMsgCallBack callback);
int CLIENT_CALL KELPRA_DEVDeviceChangeCB(void* user, DevChangeCallBack callback);

/* Ends a running login and starts a new one, whose outcome goes to the login callback. `host` is a
 * name or a dotted address of up to 79 characters. Of `name` and `user` 31 characters are sent, and
 * of the password only its MD5 digest; `extra` is not used.
 * Returns 0, or 1 when the system has no socket or thread to spare. */
int CLIENT_CALL KELPRA_LoginDirSvr(const char* host, int port, const char* name, const char* user,
                                   const char* password, uint32_t extra);

/* Ends the login, or the attempt at one, without a message. No login or device-change callback runs
 * or follows once it has returned. Returns 0. */
int CLIENT_CALL KELPRA_LogoutDirSvr(void);

/* Copies the session of the last login into `size` bytes and fills the rest with zeros; a session
 * that fills them is not terminated. Returns 0, or 1 for a null buffer or a negative size. */
int CLIENT_CALL KELPRA_GetSession(char* session, int size);

/* Asks a server whether it would accept the user. It needs no login, and blocks until the answer
 * or a time-out. Returns the server's result (0: accepted), or 1 when none came. */
int CLIENT_CALL KELPRA_CheckLogin(const char* user, const char* password, const char* host,
                                  int port);

/* Asks a server for a free PTZ preset of a device. It needs no login, and blocks for up to 10
 * seconds. Returns 0 with `*preset` set, the server's refusal, or 1 without a usable answer. */
int CLIENT_CALL KELPRA_FreePresetGet(const char* devId, uint32_t value, const char* host, int port,
                                     uint32_t* preset);

/* Writes the text's MD5 digest as 32 lowercase hexadecimal digits and a terminator. Returns 0, or 1
 * without writing when the buffer is null or smaller than KELPRA_MD5_TEXT_SIZE. */
int CLIENT_CALL KELPRA_Md5Encrypt(const char* text, char* digest, uint32_t size);

CLIENT_END_C

#endif
