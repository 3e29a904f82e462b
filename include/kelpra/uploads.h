/* Work for an upload server: parameter and upgrade files, and the upgrade of a device.
 *
 * Open an object, set its message callback and start it. It runs on a thread of its own, which
 * gives any number of SEND_MSG_PROGRESS and then SEND_MSG_DONE or SEND_MSG_FAILED. A stop raises no
 * message. After a lost connection it goes on from where the server says; KELPRA_SetRecntCount
 * limits the lookups and the connections of one start. A connection on which the server sends
 * nothing for a minute counts as lost. An object that has ended can start again once it is stopped.
 *
 * Every function that takes a handle returns CLIENT_FAILED for a null one; an Open that fails
 * writes one. Close stops the object first. Device identifiers are cut to 31 characters, paths and
 * file names to 259. */
#ifndef KELPRA_UPLOADS_H
#define KELPRA_UPLOADS_H

#include "client_types.h"

CLIENT_BEGIN_C

enum {
  SEND_MSG_FAILED = 1,  /* value: a NET_ERR_ code, or the result of the server or the device */
  SEND_MSG_DONE = 2,    /* value: 0 */
  SEND_MSG_PROGRESS = 3 /* value: percent */
};

/* The upload server kept asking to try again. */
enum { NET_ERR_RETRY_SEND = 108 };

/* The size of a path or a file name, with its terminator. */
enum { UPLOAD_NAME_SIZE = 260 };

typedef struct UpgradeFileInfo {
  char version[32];
  uint32_t valid; /* always 1 */
  uint32_t fileSize;
} UpgradeFileInfo;

/* Describes a local upgrade file. The version comes from the file's header or else from its name
 * and size. This is no check: every path is accepted, and a missing file has the size 0; hosts
 * rely on that. It fails only for a null pointer. */
int CLIENT_CALL KELPRA_GetDevUpgradeFileInfo(const char* path, UpgradeFileInfo* info);

/* File uploads. The size that the server is told is the one at the time of Open: for a parameter
 * file its own, 0 when it is missing; for an upgrade file the one in `info`. A file that cannot be
 * read to its end gives (SEND_MSG_FAILED, NET_ERR_FILE_WRITE). */
int CLIENT_CALL KELPRA_ULOpenDevParamFile(ClientHandle* handle, const char* path);
int CLIENT_CALL KELPRA_ULOpenDevUpgradeFile(ClientHandle* handle, const UpgradeFileInfo* info,
                                            const char* path);
int CLIENT_CALL KELPRA_ULSetUploadMsgCB(ClientHandle handle, void* user,
                                        ChannelMsgCallBack callback);
/* Fails when the upload has not been stopped since its last start, or when the file cannot be
 * opened or has 4 GiB or more. */
int CLIENT_CALL KELPRA_ULStartUpload(ClientHandle handle);
/* Fails when the upload was not started. */
int CLIENT_CALL KELPRA_ULStopUpload(ClientHandle handle);
/* Where the file of the last start is stored: the upload server's id, 0 until that has been looked
 * up, and the server's name for the file, empty until the result has come. `name` has room for
 * UPLOAD_NAME_SIZE. It may be called from the message callback. */
int CLIENT_CALL KELPRA_ULGetDestFileName(ClientHandle handle, uint32_t* serverId, char* name);
int CLIENT_CALL KELPRA_ULCloseUpload(ClientHandle handle);

/* Has a device upgraded from a file that is stored on the server under `fileName`. Progress and
 * result are the device's; `argument` goes to the server as it is. */
int CLIENT_CALL KELPRA_DUOpenDevUpgrade(ClientHandle* handle, const char* devId,
                                        const UpgradeFileInfo* info, uint32_t argument,
                                        const char* fileName);
int CLIENT_CALL KELPRA_DUSetDevUpMsgCB(ClientHandle handle, void* user,
                                       ChannelMsgCallBack callback);
/* Mind the reverse results of these two, which hosts rely on: 1 when they have started or stopped
 * the upgrade, 0 when they have not. A null handle gives 1 too. */
int CLIENT_CALL KELPRA_DUStartDevUpgrade(ClientHandle handle);
int CLIENT_CALL KELPRA_DUStopDevUgprade(ClientHandle handle);
int CLIENT_CALL KELPRA_DUCloseDevUpgrade(ClientHandle handle);

CLIENT_END_C

#endif
