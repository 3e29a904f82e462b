#include "core/library/exports.h"
#include "decoder/frame_types.h"
#include "decoder/handles.h"
#include "duven.h"

using namespace decoder;

ClientHandle CLIENT_CALL DUVEN_Initialize(uint32_t /*flag*/) {
  core::Guarded([] { CPluginDecoder::GetInstance().LoadPlugin(); });
  return reinterpret_cast<ClientHandle>(CPluginDecoder::Current());
}

ClientHandle CLIENT_CALL DUVEN_GetDecHandle() {
  return reinterpret_cast<ClientHandle>(CPluginDecoder::Current());
}

int CLIENT_CALL DUVEN_UnInitialize(ClientHandle decoder) {
  return Tell(decoder, &Entry::UnInitialize);
}

int CLIENT_CALL DUVEN_GetFileHeadLength(ClientHandle decoder, ClientValue a) {
  return Tell(decoder, &Entry::GetFileHeadLength, a);
}

int CLIENT_CALL DUVEN_SetDDrawParam(ClientHandle decoder, ClientValue a) {
  return Tell(decoder, &Entry::SetDDrawParam, a);
}

int CLIENT_CALL DUVEN_GetFrmType(ClientHandle decoder, uint32_t frameTag, uint32_t* frameType) {
  if (!DecoderOf(decoder) || !frameType) return CLIENT_FAILED;
  *frameType = GetFrmType(frameTag);
  return CLIENT_OK;
}
