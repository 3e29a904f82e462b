/* Queries of the directory server: alarms, the user log, a vehicle's track, transparent-port data.
 *
 * Open a query, set its callbacks and start it. It runs on a thread of its own, which makes all its
 * callbacks: the records as they arrive, then one message, (RECV_MSG_FINISHED, 0) or
 * (RECV_MSG_FAILED, error). The error is NET_ERR_SVR_FAIL after two tries, NET_ERR_TIMEOUT, or the
 * server's refusal. A stop raises no message. A query that has ended must still be stopped before
 * it can start again.
 *
 * A start copies its arguments. It fails, and changes nothing, when the query has not been stopped
 * since its last start, when a count is negative, or when a pointer that it needs is null. Device
 * identifiers are cut to 31 characters. Options, types and parameters go to the server as they are.
 *
 * Every function returns CLIENT_FAILED for a null handle; an Open that fails writes one. Close
 * stops the query first. Hosts rely on the reverse results of two of the stops and on the rules
 * on a null user value, so these stay as they are said below. */
#ifndef KELPRA_QUERIES_H
#define KELPRA_QUERIES_H

#include "client_types.h"

CLIENT_BEGIN_C

enum {
  QUERY_ALARM_RECORD_SIZE = 732,
  /* A record comes without its length. Whatever the server sent, so many bytes can be read at its
   * address, and those beyond what it sent are zero. */
  QUERY_READABLE_SIZE = 10240
};

/* The layout of the records is the server's. They are valid only during the call. */
typedef void(CLIENT_CALL* QueryDataCallBack)(const void* payload, void* user);
typedef void(CLIENT_CALL* QueryCountCallBack)(const void* info, void* user);

/* Alarms. The data callback gets records of QUERY_ALARM_RECORD_SIZE bytes, the count callback an
 * AlarmCountInfo. Neither is called while its user value is null. */

typedef struct AlarmCountInfo {
  const void* payload;
  uint32_t reserved[2]; /* zero */
} AlarmCountInfo;

int CLIENT_CALL KELPRA_OpenAlarmQuery(ClientHandle* handle, uint32_t option1, uint32_t option2);
int CLIENT_CALL KELPRA_SetAlarmQueryMsgCB(ClientHandle handle, void* user,
                                          ChannelMsgCallBack callback);
int CLIENT_CALL KELPRA_SetAlarmQueryDataCB(ClientHandle handle, void* user,
                                           QueryDataCallBack callback);
int CLIENT_CALL KELPRA_SetAlarmQueryCountCB(ClientHandle handle, void* user,
                                            QueryCountCallBack callback);
int CLIENT_CALL KELPRA_StartAlarmQuery(ClientHandle handle, const char (*devIds)[32], int devCount,
                                       const uint32_t* types, int typeCount,
                                       const ClientTime* begin, const ClientTime* end);
/* CLIENT_FAILED when the query was not started. */
int CLIENT_CALL KELPRA_StopAlarmQuery(ClientHandle handle);
int CLIENT_CALL KELPRA_CloseAlarmQuery(ClientHandle handle);

/* The user log. The platform has no request for it: every start ends with
 * (RECV_MSG_FAILED, NET_ERR_SVR_FAIL), and the data and count callbacks are never called. */

int CLIENT_CALL KELPRA_OpenUsrLogQuery(ClientHandle* handle);
int CLIENT_CALL KELPRA_OpenUsrLogQueryEx(ClientHandle* handle, int32_t unused1, int32_t unused2);
int CLIENT_CALL KELPRA_SetUsrLogMsgCB(ClientHandle handle, void* user, ChannelMsgCallBack callback);
int CLIENT_CALL KELPRA_SetUsrLogDataCB(ClientHandle handle, void* user, QueryDataCallBack callback);
int CLIENT_CALL KELPRA_SetUsrLogCountCB(ClientHandle handle, void* user,
                                        QueryCountCallBack callback);
int CLIENT_CALL KELPRA_StartUsrLogQuery(ClientHandle handle, const uint32_t* types, int typeCount,
                                        const ClientTime* begin, const ClientTime* end);
/* Mind the reverse result: 1 when it has stopped the query, 0 when that was not started. */
int CLIENT_CALL KELPRA_StopUsrLogQuery(ClientHandle handle);
int CLIENT_CALL KELPRA_CloseUsrLogQuery(ClientHandle handle);

/* A vehicle's track. The count callback gets the server's count record itself. The data and count
 * callbacks are called whatever their user value. */

int CLIENT_CALL KELPRA_VTOpenVehiTrack(ClientHandle* handle);
int CLIENT_CALL KELPRA_VTSetVTrackMsgCB(ClientHandle handle, void* user,
                                        ChannelMsgCallBack callback);
int CLIENT_CALL KELPRA_VTSetVTrackDataCB(ClientHandle handle, void* user,
                                         QueryDataCallBack callback);
int CLIENT_CALL KELPRA_VTSetVTrackCountCB(ClientHandle handle, void* user,
                                          QueryCountCallBack callback);
int CLIENT_CALL KELPRA_VTStartVehiTrack(ClientHandle handle, const char* devId,
                                        const ClientTime* begin, const ClientTime* end,
                                        uint32_t param1, uint32_t param2, uint32_t param3);
/* Mind the reverse result: 1 when it has stopped the query, 0 when that was not started. */
int CLIENT_CALL KELPRA_VTStopVehiTrack(ClientHandle handle);
int CLIENT_CALL KELPRA_VTCloseVehiTrack(ClientHandle handle);

/* Transparent-port data. The data callback is not called while its user value is null. */

int CLIENT_CALL KELPRA_TPOpenTransPortData(ClientHandle* handle);
int CLIENT_CALL KELPRA_TPSetTransPortMsgCB(ClientHandle handle, void* user,
                                           ChannelMsgCallBack callback);
int CLIENT_CALL KELPRA_TPSetTransPortDataCB(ClientHandle handle, void* user,
                                            QueryDataCallBack callback);
int CLIENT_CALL KELPRA_TPStartTransPort(ClientHandle handle, const char (*devIds)[32], int devCount,
                                        uint32_t param, const ClientTime* begin,
                                        const ClientTime* end);
/* CLIENT_FAILED when the query was not started. */
int CLIENT_CALL KELPRA_TPStopTransPort(ClientHandle handle);
int CLIENT_CALL KELPRA_TPCloseTransPort(ClientHandle handle);

CLIENT_END_C

#endif
