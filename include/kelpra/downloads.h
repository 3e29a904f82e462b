/* Downloads: one request to the directory server, and the records of its reply.
 *
 * Open a download, register its callback and start it. It runs on a thread of its own, which makes
 * all its callbacks: the records, then the notice DOWN_MSG_DONE; or else only DOWN_MSG_FAILED,
 * after as many attempts as KELPRA_SetRecntCount allows. A stop gives no notice. No callback runs
 * once Stop or Close has returned, so do not call those from inside one.
 *
 * A callback is not called while its user value is null; the one exception is the reply of the
 * user-transparent exchange. Hosts rely on this rule. The layout of the records is the server's.
 * They are valid only during the call.
 *
 * Start fails when the download has not been stopped since its last start, even if it has ended by
 * itself; Stop fails when it was not started. Every function returns CLIENT_FAILED for a null
 * handle; an Open that fails writes one. Close stops the download first. */
#ifndef KELPRA_DOWNLOADS_H
#define KELPRA_DOWNLOADS_H

#include "client_types.h"

CLIENT_BEGIN_C

enum {
  DOWN_MSG_LONG_RECORD = 0,
  DOWN_MSG_RECORD = 1,
  DOWN_MSG_FAILED = 2, /* data: no address, but DOWN_ERR_REQUEST or the server's own result */
  DOWN_MSG_DONE = 3,   /* data: null */
  DOWN_MSG_MAP_TAB = 4,
  DOWN_MSG_MAP_LINE = 5
};

/* The server was not reached, gave no reply, or gave one that holds less than it announces. */
enum { DOWN_ERR_REQUEST = 1 };

/* Sizes in bytes. */
enum {
  DOWN_DEV_RECORD_SIZE = 104,
  DOWN_DEV_LONG_RECORD_SIZE = 856,
  DOWN_MAP_TAB_SIZE = 672,
  DOWN_MAP_LINE_SIZE = 220672,
  DOWN_APP_INFO_PADDING = 65536
};

/* The section of a notice. */
enum { DOWN_NO_SECTION = -1 };

typedef void(CLIENT_CALL* DownMsgCallBack)(int code, const void* data, void* user);
typedef void(CLIENT_CALL* DownSectionCallBack)(int code, int section, const void* data, void* user);
typedef void(CLIENT_CALL* DownDataCallBack)(int code, const void* data, int length, void* user);

/* The application information: one DOWN_MSG_RECORD with the whole reply. As that comes without its
 * length, DOWN_APP_INFO_PADDING zero bytes follow it. */
int CLIENT_CALL KELPRA_DOWNOpenAppInfo(ClientHandle* handle);
int CLIENT_CALL KELPRA_DOWNRegAppInfoCB(ClientHandle handle, void* user, DownMsgCallBack callback);
int CLIENT_CALL KELPRA_DOWNStartAppInfo(ClientHandle handle);
int CLIENT_CALL KELPRA_DOWNStopAppInfo(ClientHandle handle);
int CLIENT_CALL KELPRA_DOWNCloseAppInfo(ClientHandle handle);

/* The device list: DOWN_MSG_RECORD for each record of DOWN_DEV_RECORD_SIZE, then
 * DOWN_MSG_LONG_RECORD for each of DOWN_DEV_LONG_RECORD_SIZE. */
int CLIENT_CALL KELPRA_DEVOpenDevDownEx(ClientHandle* handle);
int CLIENT_CALL KELPRA_DEVRegDevDownCBEx(ClientHandle handle, void* user, DownMsgCallBack callback);
int CLIENT_CALL KELPRA_DEVStartDevDownEx(ClientHandle handle, int32_t unused1, int32_t unused2);
int CLIENT_CALL KELPRA_DEVStopDevDownEx(ClientHandle handle);
int CLIENT_CALL KELPRA_DEVCloseDevDownEx(ClientHandle handle);

/* The alarm-shield list: DOWN_MSG_RECORD with the address of each uint32_t. */
int CLIENT_CALL KELPRA_DEVOpenArmShieldDown(ClientHandle* handle);
int CLIENT_CALL KELPRA_DEVRegArmShieldDownCB(ClientHandle handle, void* user,
                                             DownMsgCallBack callback);
int CLIENT_CALL KELPRA_DEVStartArmShieldDown(ClientHandle handle);
int CLIENT_CALL KELPRA_DEVStopArmShieldDown(ClientHandle handle);
int CLIENT_CALL KELPRA_DEVCloseArmShieldDown(ClientHandle handle);

/* The map table: DOWN_MSG_MAP_TAB for each record of DOWN_MAP_TAB_SIZE, then DOWN_MSG_MAP_LINE for
 * each of DOWN_MAP_LINE_SIZE. */
int CLIENT_CALL KELPRA_DEVOpenMapTabDown(ClientHandle* handle);
int CLIENT_CALL KELPRA_DEVRegMapTabDownCB(ClientHandle handle, void* user,
                                          DownMsgCallBack callback);
int CLIENT_CALL KELPRA_DEVStartMapTabDown(ClientHandle handle);
int CLIENT_CALL KELPRA_DEVStopMapTabDown(ClientHandle handle);
int CLIENT_CALL KELPRA_DEVCloseMapTabDown(ClientHandle handle);

/* The user information: DOWN_MSG_RECORD for each section that the server sends. Sections 0 to 5
 * have 4, 1028, 144, 552, 4 and 28 bytes. A reply that is cut short still succeeds, with the
 * sections before the cut. */
int CLIENT_CALL KELPRA_DEVOpenUserInfoDown(ClientHandle* handle);
int CLIENT_CALL KELPRA_DEVRegUserInfoDownCB(ClientHandle handle, void* user,
                                            DownSectionCallBack callback);
/* The word that the request carries; 0 until it is set. */
int CLIENT_CALL KELPRA_DEVSetUserInfoConfigDown(ClientHandle handle, uint32_t config);
int CLIENT_CALL KELPRA_DEVStartUserInfoDown(ClientHandle handle);
int CLIENT_CALL KELPRA_DEVStopUserInfoDown(ClientHandle handle);
int CLIENT_CALL KELPRA_DEVCloseUserInfoDown(ClientHandle handle);

/* The user-transparent exchange sends the host's own bytes. Its one callback is either
 * (DOWN_MSG_DONE, reply, length), whatever the user value, or (DOWN_MSG_FAILED, null, 0). */
int CLIENT_CALL KELPRA_OpenUserTransparent(ClientHandle* handle);
int CLIENT_CALL KELPRA_RegUserTransparentCB(ClientHandle handle, void* user,
                                            DownDataCallBack callback);
/* Copies the bytes. Fails, and keeps the previous ones, for a negative length or missing data. */
int CLIENT_CALL KELPRA_SetUserTransData(ClientHandle handle, const void* data, int length);
int CLIENT_CALL KELPRA_StartUserTransparent(ClientHandle handle);
int CLIENT_CALL KELPRA_StopUserTransparent(ClientHandle handle);
int CLIENT_CALL KELPRA_CloseUserTransparent(ClientHandle handle);

/* Copies a map line of DOWN_MAP_LINE_SIZE and starts to send it. With DOWN_MSG_RECORD, `data` is no
 * address but the number that the server answers. Fails, with a null handle and no callback, when
 * it could not start. */
int CLIENT_CALL KELPRA_CMDAddMapLine(const void* mapLine, void* user, DownMsgCallBack callback,
                                     ClientHandle* handle);
/* Stops and frees what KELPRA_CMDAddMapLine has started; due also after its notice. */
int CLIENT_CALL KELPRA_CMDReleaseHandle(ClientHandle handle);

CLIENT_END_C

#endif
