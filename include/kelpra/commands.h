/* Commands to devices, and a few about the user, sent over UDP to the directory server.
 *
 * Any thread may call these functions. Every command that was accepted is reported exactly once,
 * in an MCMessage: when its answer comes, or when it expires. An unanswered command is sent as
 * often as KELPRA_SetRecntCount says, 5 to 7 seconds apart, and expires 12 to 14 seconds after the
 * last time. Those marked "sent once" are never repeated. */
#ifndef KELPRA_COMMANDS_H
#define KELPRA_COMMANDS_H

#include "client_types.h"

CLIENT_BEGIN_C

enum {
  MC_KIND_SEND_SMS = 1,
  MC_KIND_SEND_TEXT = 2,
  MC_KIND_SEND_PTZ = 3,
  MC_KIND_SEND_CTRL = 4,
  MC_KIND_READ_DEV_STATUS = 5,
  MC_KIND_CHANGE_USR_PWD = 6,
  MC_KIND_SET_GPS_INTERVAL = 7,
  MC_KIND_CHECK_CTRL_USR = 8,
  MC_KIND_READ_MOTION_PARAM = 9,
  MC_KIND_SET_MOTION_PARAM = 10,
  MC_KIND_READ_NET_FLOW_STATISTICS = 11,
  MC_KIND_SET_NET_FLOW_PARAM = 12,
  MC_KIND_CLEAR_NET_FLOW_STATISTICS = 13,
  MC_KIND_ADJUST_NET_FLOW_STATISTICS = 14,
  MC_KIND_SET_USR_ALARM_SHIELD = 15,
  MC_KIND_ADD_MAP_MARKER = 16,
  MC_KIND_DEL_MAP_MARKER = 17,
  MC_KIND_SEND_DISPATCH_COMMAND = 18,
  MC_KIND_ADD_MAP_MARKER_INFO = 19,
  MC_KIND_SET_USR_MAP_CONFIG = 20,
  MC_KIND_SEND_CFG = 21,
  MC_KIND_GET_CFG = 22,
  MC_KIND_SET_PARAM = 23,
  MC_KIND_GET_PARAM = 24,
  MC_KIND_TRANSPARENT_CONFIG = 25,
  MC_KIND_FREE_PRESET_GET = 26,
  MC_KIND_SET_VIDEO_COLOR = 27,
  MC_KIND_GET_VIDEO_COLOR = 28, /* also of KELPRA_MCGetLastestSnapshot */
  MC_KIND_SET_DEV_FIX_GPS = 29
};

/* Sizes in bytes of the records that commands carry. Their fields are the platform's own. */
enum {
  MC_DEV_STATUS_SIZE = 380,
  MC_MOTION_PARAM_SIZE = 44,
  MC_NET_FLOW_SIZE = 108,
  MC_MAP_MARKER_SIZE = 672,
  MC_MAP_MARKER_INFO_SIZE = 36,
  MC_DISPATCH_COMMAND_SIZE = 308,
  MC_MAP_CONFIG_SIZE = 144,
  MC_PARAM_SIZE = 1028,
  MC_VIDEO_COLOR_SIZE = 20,
  MC_SNAPSHOT_SIZE = 328,
  MC_FIX_GPS_SIZE = 44
};

/* The most that fits into a datagram. */
enum { MC_MAX_SHIELD_COUNT = 352, MC_MAX_CFG_LENGTH = 1376 };

/* The outcome of a command. It, and all that it points to, is valid until the host gives it back
 * with KELPRA_MCReleaseMsg, which it may do later and on any thread. */
typedef struct MCMessage {
  uint32_t kind;         /* MC_KIND_... */
  uint32_t result;       /* the server's (0 is success), or NET_ERR_SVR_FAIL when none came */
  ClientValue values[6]; /* as each command's "Values" says, and 0 beyond those */
  ClientHandle request;  /* the handle that the command's function wrote */
} MCMessage;

/* Runs on the channel's thread, and holds up the other reports meanwhile. It may send commands and
 * release messages and handles, but not call KELPRA_MCStopWork, which waits for that thread. */
typedef void(CLIENT_CALL* MCMsgCallBack)(MCMessage* message, void* user);

/* Opens the channel's socket and starts its thread. The channel outlasts logins and
 * KELPRA_UnInitialize. Returns 0, or 1 when it runs already or has no socket or thread. */
int CLIENT_CALL KELPRA_MCStartWork(void);

/* Stops the channel and deletes every command, reported or not, so release their messages and
 * handles first. No callback runs or follows once it has returned. Returns 0. */
int CLIENT_CALL KELPRA_MCStopWork(void);

/* Sets the callback for the commands that have none of their own. It is called only when `user` is
 * not null either. Returns 0. */
int CLIENT_CALL KELPRA_MCRegMsgCB(void* user, MCMsgCallBack callback);

/* Gives a message back; null does nothing. Returns 0. */
int CLIENT_CALL KELPRA_MCReleaseMsg(MCMessage* message);

/* Gives a handle back; 0 does nothing. Once it has returned, the command's own callback is not
 * running on another thread and is not called any more; a report that is still to come goes to the
 * channel's callback. Returns 0. */
int CLIENT_CALL KELPRA_MCReleaseHandle(ClientHandle request);

/* The commands.
 *
 * Each returns 0 when the command is on its way; NET_ERR_SVR_FAIL when there is no login; and 1 for
 * a null record, a count or length out of range, or when 65536 commands are unanswered. Only after
 * 0 does a report follow. A command given to a stopped channel loses its first send.
 *
 * `user` and `callback` are the command's own callback; with a null callback the channel's is used.
 * `request`, unless it is null, gets the command's handle before any callback can run, and the host
 * gives that back with KELPRA_MCReleaseHandle.
 *
 * Everything is copied before the function returns. A null text counts as empty, a device id is cut
 * to 31 characters, and a password is sent only as its MD5 digest. In the values a text or a record
 * is the address of the command's copy. "Answer" is the address of a record of that size, which
 * holds zeros unless the server's answer had exactly that size. */

/* Texts of up to 31 and 140 characters; `value` is not sent. Values: devId, value, text1, text2. */
int CLIENT_CALL KELPRA_MCSendSMS(const char* devId, uint32_t value, const char* text1,
                                 const char* text2);
/* Up to 255 characters. Values: devId, text. */
int CLIENT_CALL KELPRA_MCSendText(const char* devId, const char* text, void* user,
                                  MCMsgCallBack callback);
/* Up to 255 characters. Values: devId, value, text, the password's digest in capitals. */
int CLIENT_CALL KELPRA_MCSendCtrl(const char* devId, uint32_t value, const char* text,
                                  const char* password);
/* Values: devId, p1, p2, p3. */
int CLIENT_CALL KELPRA_MCSendPtz(const char* devId, uint32_t p1, uint32_t p2, uint32_t p3,
                                 uint32_t p4, void* user, MCMsgCallBack callback);
/* Values: devId, answer of MC_DEV_STATUS_SIZE. */
int CLIENT_CALL KELPRA_MCReadDevStatus(const char* devId, void* user, MCMsgCallBack callback);
/* Values: devId, p1, p2, p3, p4. */
int CLIENT_CALL KELPRA_MCSetGpsInterval(const char* devId, uint32_t p1, uint32_t p2, uint32_t p3,
                                        uint32_t p4);
/* Values: value, answer of MC_MOTION_PARAM_SIZE. */
int CLIENT_CALL KELPRA_MCReadMotionParam(const char* devId, uint32_t value, void* user,
                                         MCMsgCallBack callback, ClientHandle* request);
/* `param` has MC_MOTION_PARAM_SIZE. Values: value, param. */
int CLIENT_CALL KELPRA_MCSetMotionParam(const char* devId, uint32_t value, const void* param,
                                        void* user, MCMsgCallBack callback, ClientHandle* request);
/* Values: answer of MC_NET_FLOW_SIZE. */
int CLIENT_CALL KELPRA_MCReadNetFlowStatistics(const char* devId, void* user,
                                               MCMsgCallBack callback, ClientHandle* request);
/* `param` has MC_NET_FLOW_SIZE. Values: param. */
int CLIENT_CALL KELPRA_MCSetNetFlowParam(const char* devId, const void* param, void* user,
                                         MCMsgCallBack callback, ClientHandle* request);
/* Values: devId. */
int CLIENT_CALL KELPRA_MCClearNetFlowStatistics(const char* devId, void* user,
                                                MCMsgCallBack callback, ClientHandle* request);
/* Values: value. */
int CLIENT_CALL KELPRA_MCAdjustNetFlowStatistics(const char* devId, uint32_t value, void* user,
                                                 MCMsgCallBack callback, ClientHandle* request);
/* `command` has MC_DISPATCH_COMMAND_SIZE. Values: command. */
int CLIENT_CALL KELPRA_MCSendDispatchCommand(const char* devId, const void* command, void* user,
                                             MCMsgCallBack callback, ClientHandle* request);
/* `length` is 0 to MC_MAX_CFG_LENGTH.
 * Values: data (0 when empty), the address of length, the address of value. */
int CLIENT_CALL KELPRA_MCSendCfg(const char* devId, const void* data, int length, uint32_t value,
                                 void* user, MCMsgCallBack callback, ClientHandle* request);
/* Values: the answer's bytes (0 when none), the address of their count as a uint32_t, the address
 * of value. */
int CLIENT_CALL KELPRA_MCGetCfg(const char* devId, uint32_t value, void* user,
                                MCMsgCallBack callback, ClientHandle* request);
/* Sent once. `data` has MC_PARAM_SIZE. Values: data. */
int CLIENT_CALL KELPRA_MCSetParam(const char* devId, uint32_t value, const void* data, void* user,
                                  MCMsgCallBack callback, ClientHandle* request);
/* Sent once. Values: answer of MC_PARAM_SIZE. */
int CLIENT_CALL KELPRA_MCGetParam(const char* devId, uint32_t value, void* user,
                                  MCMsgCallBack callback, ClientHandle* request);
/* Sent once. `data` has MC_PARAM_SIZE. Values: answer of MC_PARAM_SIZE. */
int CLIENT_CALL KELPRA_MCTransparentConfig(const char* devId, uint32_t value, const void* data,
                                           void* user, MCMsgCallBack callback,
                                           ClientHandle* request);
/* Values: the address of the preset as a uint32_t, which is 0 without an answer. */
int CLIENT_CALL KELPRA_MCFreePresetGet(const char* devId, uint32_t value, void* user,
                                       MCMsgCallBack callback, ClientHandle* request);
/* `color` has MC_VIDEO_COLOR_SIZE. Values: devId. */
int CLIENT_CALL KELPRA_MCSetVideoColor(const char* devId, uint32_t value, const void* color,
                                       void* user, MCMsgCallBack callback, ClientHandle* request);
/* Values: answer of MC_VIDEO_COLOR_SIZE. */
int CLIENT_CALL KELPRA_MCGetVideoColor(const char* devId, uint32_t value, void* user,
                                       MCMsgCallBack callback, ClientHandle* request);
/* Values: answer of MC_SNAPSHOT_SIZE. Only the handle or the callback tells its message from that
 * of KELPRA_MCGetVideoColor. */
int CLIENT_CALL KELPRA_MCGetLastestSnapshot(const char* devId, uint32_t value, void* user,
                                            MCMsgCallBack callback, ClientHandle* request);
/* `record` has MC_FIX_GPS_SIZE, and begins with the device id in 32 bytes. Values: that id. */
int CLIENT_CALL KELPRA_MCSetDevFixGPS(const void* record, void* user, MCMsgCallBack callback,
                                      ClientHandle* request);

/* Sent once. Up to 259 characters each. Values: password1, password2. */
int CLIENT_CALL KELPRA_MCChangeUsrPwd(const char* password1, const char* password2, void* user,
                                      MCMsgCallBack callback, ClientHandle* request);
/* A name of up to 31 characters. Values: name, the password's digest. */
int CLIENT_CALL KELPRA_MCCheckCtrlUsr(const char* name, const char* password);
/* Sent once. `count` is 0 to MC_MAX_SHIELD_COUNT. Values: alarms (0 when empty), count. */
int CLIENT_CALL KELPRA_MCSetUsrAlarmShield(const uint32_t* alarms, int count, void* user,
                                           MCMsgCallBack callback, ClientHandle* request);
/* `marker` has MC_MAP_MARKER_SIZE. Values: marker, the number that the server answered. */
int CLIENT_CALL KELPRA_MCAddMapMarker(const void* marker, void* user, MCMsgCallBack callback,
                                      ClientHandle* request);
/* `info` has MC_MAP_MARKER_INFO_SIZE. Values: info, the number that the server answered. */
int CLIENT_CALL KELPRA_MCAddMapMarkerInfo(const void* info, void* user, MCMsgCallBack callback,
                                          ClientHandle* request);
/* Values: markerId. */
int CLIENT_CALL KELPRA_MCDelMapMarker(uint32_t markerId, void* user, MCMsgCallBack callback,
                                      ClientHandle* request);
/* Sent once. `config` has MC_MAP_CONFIG_SIZE. Values: config. */
int CLIENT_CALL KELPRA_MCSetUsrMapConfig(const void* config, void* user, MCMsgCallBack callback,
                                         ClientHandle* request);

CLIENT_END_C

#endif
