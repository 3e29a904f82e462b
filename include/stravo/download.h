/* File download: copies a file that a search has found, of less than 4 GiB, into a local file.
 *
 * Each download has a thread of its own, on which the callback runs. It does not run once Stop or
 * Close has returned, so do not call those two from inside it. Every function returns 0, or 1 for
 * a null handle or pointer and where its comment says so. */
#ifndef STRAVO_DOWNLOAD_H
#define STRAVO_DOWNLOAD_H

#include "client_types.h"
#include "stravo/search.h"

CLIENT_BEGIN_C

/* A block is in the local file. value: the position of its end. */
enum { RECV_MSG_PROGRESS = 4 };

/* Makes a download, which the host closes. Returns 1 and writes a null handle when out of memory.
 */
int CLIENT_CALL STRAVO_DFOpenDownFile(ClientHandle* download, ClientValue unused);
/* Stops the download and frees it. */
int CLIENT_CALL STRAVO_DFCloseDownFile(ClientHandle download);

/* Asks this server, without a session, in place of the directory server. It keeps 31 characters of
 * the host; an empty one is none. */
int CLIENT_CALL STRAVO_DFSetRealServer(ClientHandle download, const char* host, int port,
                                       ClientValue unused);

/* RECV_MSG_PROGRESS for each block, then RECV_MSG_FINISHED when all is in the local file, or
 * RECV_MSG_FAILED. After NET_ERR_FILE_WRITE, as after any failure, what was written stays. */
int CLIENT_CALL STRAVO_DFSetDFileMsgCB(ClientHandle download, void* user,
                                       ChannelMsgCallBack callback);

/* The receive rate of the last second, in KB/s. */
int CLIENT_CALL STRAVO_DFGetFlowRate(ClientHandle download, uint32_t* rate);

/* A local file that exists is taken as the beginning of the file, and the download goes on at its
 * end; so it does, once, after a lost connection. Both arguments are copied. Returns 1 when the
 * local file cannot be opened, or until the previous download has been stopped, even one that has
 * finished. */
int CLIENT_CALL STRAVO_DFStartDownFile(ClientHandle download, const SrchFileRecord* file,
                                       const char* localPath);

/* Closes the local file, and deletes it when it is empty. */
int CLIENT_CALL STRAVO_DFStopDownFile(ClientHandle download);

CLIENT_END_C

#endif
