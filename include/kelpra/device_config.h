/* Fetching a device's configuration, and applying a stored one to it.
 *
 * Open an object, set its callbacks and start it. It runs on a thread of its own, which makes all
 * its callbacks. A stop raises no message. An object that has ended can start again once it is
 * stopped.
 *
 * Mind the reverse results of Start and Stop here, which hosts rely on: 1 when they have started
 * or stopped the object, 0 when they have not. Every function returns 1 for a null handle; an Open
 * that fails writes one. Close stops the object first. Device identifiers are cut to 31
 * characters. */
#ifndef KELPRA_DEVICE_CONFIG_H
#define KELPRA_DEVICE_CONFIG_H

#include "kelpra/uploads.h"

CLIENT_BEGIN_C

/* The download. The data callback gets each piece as (address, length, the server's word for it),
 * whatever its user value; the bytes are valid only during the call. The last callback is the
 * message RECV_MSG_FINISHED or RECV_MSG_FAILED. After a lost connection the configuration is asked
 * for once more, so pieces may come twice. */
int CLIENT_CALL KELPRA_DLOpenGetDevCfg(ClientHandle* handle, const char* devId);
int CLIENT_CALL KELPRA_DLSetGetDCfgMsgCB(ClientHandle handle, void* user,
                                         ChannelMsgCallBack callback);
int CLIENT_CALL KELPRA_DLSetGetDCfgDataCB(ClientHandle handle, void* user,
                                          ChannelDataCallBack callback);
int CLIENT_CALL KELPRA_DLStartGetDevCfg(ClientHandle handle);
int CLIENT_CALL KELPRA_DLStopGetDevCfg(ClientHandle handle);
int CLIENT_CALL KELPRA_DLCloseGetDevCfg(ClientHandle handle);

/* The setting. It has the device apply a parameter file that is stored on the upload server under
 * `fileName`, and reports as the upgrade of a device does (see uploads.h). */
int CLIENT_CALL KELPRA_ULOpenSetDevCfg(ClientHandle* handle, const char* devId, uint32_t argument,
                                       const char* fileName);
int CLIENT_CALL KELPRA_ULSetSetDCfgMsgCB(ClientHandle handle, void* user,
                                         ChannelMsgCallBack callback);
int CLIENT_CALL KELPRA_ULStartSetDevCfg(ClientHandle handle);
int CLIENT_CALL KELPRA_ULStopSetDevCfg(ClientHandle handle);
int CLIENT_CALL KELPRA_ULCloseSetDevCfg(ClientHandle handle);

CLIENT_END_C

#endif
