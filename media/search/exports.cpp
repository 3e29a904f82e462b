#include "core/library/exports.h"

#include "media/search/srch_file_data.h"
#include "media/search/srch_file_dir.h"
#include "stravo/search.h"

using core::CallObject;
using media::CISrchFile;

int CLIENT_CALL STRAVO_SFOpenSrchFile(ClientHandle* search, const char* deviceId, int location,
                                      int fileType) {
  if (location == SRCH_LOCATION_DATA) {
    return core::OpenObject<media::CISrchFileData>(search, deviceId, fileType);
  }
  if (location == SRCH_LOCATION_QUERY2 || location == SRCH_LOCATION_QUERY4) {
    return core::OpenObject<media::CISrchFileDir>(search, deviceId, location, fileType);
  }
  return core::RefuseOpen(search);
}

int CLIENT_CALL STRAVO_SFCloseSearchFile(ClientHandle search) { return core::CloseObject(search); }

int CLIENT_CALL STRAVO_SFSetRealServer(ClientHandle search, const char* host, int port,
                                       ClientValue) {
  return CallObject(search, &CISrchFile::SetRealServer, host, port);
}

int CLIENT_CALL STRAVO_SFSetSearchMsgCB(ClientHandle search, void* user,
                                        ChannelMsgCallBack callback) {
  return CallObject(search, &core::CChannel::SetMsgCallBack, user, callback);
}

int CLIENT_CALL STRAVO_SFSetSearchFileCB(ClientHandle search, void* user,
                                         SearchFileCallBack callback) {
  return CallObject(search, &CISrchFile::SetSearchFileCB, user, callback);
}

int CLIENT_CALL STRAVO_SFStartSearchFile(ClientHandle search, int year, int month, int day,
                                         int selector1, int selector2, int beginSecond,
                                         int endSecond) {
  const media::SearchQuery query{year, month, day, selector1, selector2, beginSecond, endSecond};
  return CallObject(search, &CISrchFile::StartSearchFile, query);
}

int CLIENT_CALL STRAVO_SFStopSearchFile(ClientHandle search) {
  return core::CallReversed<core::CChannel>(search, &core::CChannel::Stop);
}
