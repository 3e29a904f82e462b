/* File search: finds the files that one device has recorded on one day.
 *
 * Each search has a thread of its own, on which both callbacks run. None runs once Stop or Close
 * has returned, so do not call those two from inside one. Unless its comment says otherwise, a
 * function returns 0, or 1 for a null handle. */
#ifndef STRAVO_SEARCH_H
#define STRAVO_SEARCH_H

#include "client_types.h"

CLIENT_BEGIN_C

/* Where to search. */
enum {
  SRCH_LOCATION_DATA = 1,   /* through a data server; a name that comes twice is delivered once */
  SRCH_LOCATION_QUERY2 = 2, /* these two through a query connection, each with its own commands */
  SRCH_LOCATION_QUERY4 = 4
};

/* The file types that the query locations know. What they stand for is the servers' matter. */
enum { SRCH_FILE_TYPE1 = 1, SRCH_FILE_TYPE2 = 2 };

/* A file that was found. Keep a copy to download it or to play it back. The values A to G belong to
 * the server, which gets them back with those requests. */
typedef struct SrchFileRecord {
  char name[256]; /* the server's path; terminated */
  uint32_t year;  /* the day that was searched */
  uint32_t month;
  uint32_t day;
  uint32_t valueA;
  uint32_t valueB;
  char deviceId[32]; /* the device that was searched; terminated */
  uint32_t valueC;
  uint32_t valueD;
  uint32_t valueE;
  uint32_t valueF; /* always 1 in SRCH_LOCATION_DATA */
  uint32_t valueG;
} SrchFileRecord;

/* Called once for each file. The record lives only during the call. */
typedef void(CLIENT_CALL* SearchFileCallBack)(const SrchFileRecord* file, void* user);

/* Makes a search, which the host closes. It keeps 31 characters of the device id. Returns 1 and
 * writes a null handle for an unknown location, or when out of memory. */
int CLIENT_CALL STRAVO_SFOpenSrchFile(ClientHandle* search, const char* deviceId, int location,
                                      int fileType);
/* Stops the search and frees it. */
int CLIENT_CALL STRAVO_SFCloseSearchFile(ClientHandle search);

/* Asks this server, without a session, in place of the directory server. It keeps 31 characters of
 * the host; an empty one is none. */
int CLIENT_CALL STRAVO_SFSetRealServer(ClientHandle search, const char* host, int port,
                                       ClientValue unused);

/* The one message of a search is its last call: RECV_MSG_FINISHED or RECV_MSG_FAILED. */
int CLIENT_CALL STRAVO_SFSetSearchMsgCB(ClientHandle search, void* user,
                                        ChannelMsgCallBack callback);
int CLIENT_CALL STRAVO_SFSetSearchFileCB(ClientHandle search, void* user,
                                         SearchFileCallBack callback);

/* Searches between two seconds of a day; the selectors go to the server unchanged. It refuses until
 * the previous search has been stopped, even one that has finished.
 *
 * MIND THE RESULT: in SRCH_LOCATION_DATA it is 1 when started and 0 when refused; in the other
 * locations 0 when started and 1 when refused. */
int CLIENT_CALL STRAVO_SFStartSearchFile(ClientHandle search, int year, int month, int day,
                                         int selector1, int selector2, int beginSecond,
                                         int endSecond);

/* MIND THE RESULT: 1 when a search was stopped, 0 when none had been started. */
int CLIENT_CALL STRAVO_SFStopSearchFile(ClientHandle search);

CLIENT_END_C

#endif
