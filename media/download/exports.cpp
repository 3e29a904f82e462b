#include "core/library/exports.h"

#include "media/download/down_file.h"
#include "stravo/download.h"

using core::CallObject;
using media::CIDownFile;

int CLIENT_CALL STRAVO_DFOpenDownFile(ClientHandle* download, ClientValue) {
  return core::OpenObject<CIDownFile>(download);
}

int CLIENT_CALL STRAVO_DFCloseDownFile(ClientHandle download) {
  return core::CloseObject(download);
}

int CLIENT_CALL STRAVO_DFSetRealServer(ClientHandle download, const char* host, int port,
                                       ClientValue) {
  return CallObject(download, &CIDownFile::SetRealServer, host, port);
}

int CLIENT_CALL STRAVO_DFSetDFileMsgCB(ClientHandle download, void* user,
                                       ChannelMsgCallBack callback) {
  return CallObject(download, &CIDownFile::SetMsgCallBack, user, callback);
}

int CLIENT_CALL STRAVO_DFGetFlowRate(ClientHandle download, uint32_t* rate) {
  if (!rate) return CLIENT_FAILED;
  return core::WithObject<CIDownFile>(download,
                                      [&](CIDownFile& object) { *rate = object.GetFlowRate(); });
}

int CLIENT_CALL STRAVO_DFStartDownFile(ClientHandle download, const SrchFileRecord* file,
                                       const char* localPath) {
  if (!file || !localPath) return CLIENT_FAILED;
  return CallObject(download, &CIDownFile::StartDownFile, *file, localPath);
}

int CLIENT_CALL STRAVO_DFStopDownFile(ClientHandle download) {
  return CallObject(download, &CIDownFile::StopDownFile);
}
