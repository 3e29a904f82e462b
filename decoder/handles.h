// The two kinds of handle, and the few ways in which an export reaches the plug-in through them.
#pragma once

#include <memory>
#include <new>

#include "client_types.h"
#include "decoder/plugin_decoder.h"

namespace decoder {

using Entry = PluginEntries;

// What the handle of an Open export points to.
struct DecObjHandle {
  CPluginDecoder* decoder = nullptr;
  ClientHandle pluginHandle = 0;

  int Call(auto entry, auto... arguments) const {
    return decoder->Call(entry, pluginHandle, arguments...);
  }
};

inline DecObjHandle* RecordOf(ClientHandle handle) {
  return reinterpret_cast<DecObjHandle*>(handle);
}

// 0 stands for the default decoder. Null when there is none yet.
inline CPluginDecoder* DecoderOf(ClientHandle handle) {
  return handle ? reinterpret_cast<CPluginDecoder*>(handle) : CPluginDecoder::Current();
}

// Calls an entry that takes no handle and whose result nobody wants.
int Tell(ClientHandle decoderHandle, auto entry, auto... arguments) {
  const CPluginDecoder* decoder = DecoderOf(decoderHandle);
  if (!decoder) return CLIENT_FAILED;
  decoder->Call(entry, arguments...);
  return CLIENT_OK;
}

int Open(ClientHandle decoderHandle, auto entry, ClientHandle* opened, auto... arguments) {
  CPluginDecoder* decoder = DecoderOf(decoderHandle);
  if (!decoder || !opened) return CLIENT_FAILED;
  // The record comes first, so that a lack of memory cannot strand an open handle in the plug-in.
  std::unique_ptr<DecObjHandle> record(new (std::nothrow) DecObjHandle{decoder});
  if (!record || decoder->Call(entry, &record->pluginHandle, arguments...) != TALVIR_OK) {
    return CLIENT_FAILED;
  }
  *opened = reinterpret_cast<ClientHandle>(record.release());
  return CLIENT_OK;
}

int Forward(ClientHandle handle, auto entry, auto... arguments) {
  return handle ? RecordOf(handle)->Call(entry, arguments...) : CLIENT_FAILED;
}

int Close(ClientHandle handle, auto entry) {
  const std::unique_ptr<DecObjHandle> record(RecordOf(handle));
  if (!record) return CLIENT_FAILED;
  record->Call(entry);
  return CLIENT_OK;
}

}  // namespace decoder
