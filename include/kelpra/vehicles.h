/* Following vehicles: their status, their running data and their alarms.
 *
 * Open an object, give it devices and a callback in any order, and start it. Devices and callback
 * may be changed at any time, and a stopped object may be started again. Close stops it first. No
 * callback runs once Stop or Close has returned, so do not call those from inside one. Callbacks
 * are made whatever their user value.
 *
 * Every function returns CLIENT_OK or CLIENT_FAILED. It fails for a null handle, which an Open that
 * fails writes, and for a null pointer to devices that it would have to read. */
#ifndef KELPRA_VEHICLES_H
#define KELPRA_VEHICLES_H

#include "client_types.h"

CLIENT_BEGIN_C

/* One entry of a list of devices. */
typedef char VehiDeviceId[32];

/* ---- Status -----------------------------------------------------------------------------------
 *
 * A poller asks the login's directory server at its start, and again five minutes after each
 * answer. While it has no devices, or gets no answer with a record for each, it tries again every
 * two seconds and reports nothing. */

/* The status of one device, as the server sent it. */
typedef struct VehiStatusRecord {
  uint8_t bytes[104];
} VehiStatusRecord;

/* Runs on the poller's own thread. `records` are `count` VehiStatusRecords, in the order of the
 * devices asked for; `rest` is where they end, and where whatever else the server sent begins. Both
 * are valid only during the call. */
typedef void(CLIENT_CALL* VehiStatusCallBack)(const void* records, const void* rest, int count,
                                              void* user);

int CLIENT_CALL KELPRA_VSOpenVehiStatus(ClientHandle* handle);
int CLIENT_CALL KELPRA_VSSetStatusCB(ClientHandle handle, void* user, VehiStatusCallBack callback);
/* Replaces the list from the next poll on, and causes none; a count of 0 or less empties it. All 32
 * bytes of each entry are sent. */
int CLIENT_CALL KELPRA_VSSetStatusDevice(ClientHandle handle, const VehiDeviceId* devIds,
                                         int count);
/* Starting a started poller fails, and so does stopping a stopped one. */
int CLIENT_CALL KELPRA_VSStartVSChan(ClientHandle handle);
int CLIENT_CALL KELPRA_VSStopVSChan(ClientHandle handle);
int CLIENT_CALL KELPRA_VSCloseVehiStatus(ClientHandle handle);

/* ---- Running data and alarms ------------------------------------------------------------------
 *
 * These are subscriptions in libmirrel, each pointed for good at the directory server that was
 * current when it was opened. The callbacks run on libmirrel's thread and get its first value, or
 * its first two; mirrel.h says what they are. Start and Stop return libmirrel's result, and each
 * takes a handle of either kind. Device identifiers are cut to 31 characters. */

typedef void(CLIENT_CALL* RunningCallBack)(ClientValue value1, void* user);
typedef void(CLIENT_CALL* AlarmInfoCallBack)(ClientValue value1, ClientValue value2, void* user);

int CLIENT_CALL KELPRA_VROpenVehiRun(ClientHandle* handle);
int CLIENT_CALL KELPRA_VRSetRunningCB(ClientHandle handle, void* user, RunningCallBack callback);
/* The host chooses the keys. Adding one that is present fails, as does deleting one that is not. */
int CLIENT_CALL KELPRA_VRAddDevice(ClientHandle handle, int key, const char* devId);
int CLIENT_CALL KELPRA_VRDelDevice(ClientHandle handle, int key);
int CLIENT_CALL KELPRA_VRStartVRChan(ClientHandle handle);
int CLIENT_CALL KELPRA_VRStopVRChan(ClientHandle handle);
int CLIENT_CALL KELPRA_VRCloseVehiRun(ClientHandle handle);

int CLIENT_CALL KELPRA_VAOpenVehiAlarm(ClientHandle* handle);
int CLIENT_CALL KELPRA_VASetAlarmInfoCB(ClientHandle handle, void* user,
                                        AlarmInfoCallBack callback);
/* Replaces the list; a count of 0 or less empties it. */
int CLIENT_CALL KELPRA_VASetAlarmDevice(ClientHandle handle, const VehiDeviceId* devIds, int count);
int CLIENT_CALL KELPRA_VAStartVAChan(ClientHandle handle);
int CLIENT_CALL KELPRA_VAStopVAChan(ClientHandle handle);
int CLIENT_CALL KELPRA_VACloseVehiAlarm(ClientHandle handle);

CLIENT_END_C

#endif
