#include "core/library/exports.h"
#include "decoder/adapters.h"
#include "decoder/handles.h"
#include "decoder/record_names.h"
#include "duven.h"

using namespace decoder;

int CLIENT_CALL DUVEN_OpenWriter(ClientHandle decoder, ClientHandle* writer, ClientValue a) {
  return Open(decoder, &Entry::OpenWriter, writer, a);
}

int CLIENT_CALL DUVEN_CloseWriter(ClientHandle writer) {
  return Close(writer, &Entry::CloseWriter);
}

int CLIENT_CALL DUVEN_SetFileHead(ClientHandle writer, ClientValue a, ClientValue b) {
  return Forward(writer, &Entry::SetFileHead, a, b);
}

int CLIENT_CALL DUVEN_WriteFrame(ClientHandle writer, ClientValue a, ClientValue b, ClientValue c,
                                 ClientValue d, ClientValue e, ClientValue f, ClientValue g) {
  return Forward(writer, &Entry::WriteFrame, a, b, c, d, e, f, g);
}

int CLIENT_CALL DUVEN_OpenReader(ClientHandle decoder, ClientHandle* reader, ClientValue a) {
  return Open(decoder, &Entry::OpenReader, reader, a);
}

int CLIENT_CALL DUVEN_CloseReader(ClientHandle reader) {
  return Close(reader, &Entry::CloseReader);
}

int CLIENT_CALL DUVEN_ReadTimeOffset(ClientHandle reader, ClientValue a, ClientValue b) {
  return Forward(reader, &Entry::ReadTimeOffset, a, b);
}

int CLIENT_CALL DUVEN_ReadFileInfo(ClientHandle reader, DuvenFileInfo* info) {
  return reader && info ? ReadFileInfo(*RecordOf(reader), *info) : CLIENT_FAILED;
}

int CLIENT_CALL DUVEN_MakeRecName(ClientHandle decoder, const ClientTime* time, uint32_t /*unused*/,
                                  int channel, int type, char* name) {
  if (!DecoderOf(decoder) || !time || !name) return CLIENT_FAILED;
  return core::ToResult(MakeRecName(*time, channel, type, name));
}

int CLIENT_CALL DUVEN_MakeRecFind(ClientHandle decoder, char* pattern) {
  if (!DecoderOf(decoder) || !pattern) return CLIENT_FAILED;
  MakeRecFind(pattern);
  return CLIENT_OK;
}

int CLIENT_CALL DUVEN_GetRecFileInfo(ClientHandle decoder, const char* path, RecFileInfo* info) {
  if (!DecoderOf(decoder) || !path || !info) return CLIENT_FAILED;
  return core::ToResult(GetRecFileInfo(path, *info));
}
