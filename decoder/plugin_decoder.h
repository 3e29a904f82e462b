#pragma once

#include "client_types.h"
#include "core/os/process.h"
#include "decoder/plugin_entries.h"

namespace decoder {

// The process's one decoder. It owns the loaded plug-in and knows its entries. It has no lock:
// any threads may Call at once, but none while another loads the plug-in.
class CPluginDecoder {
 public:
  static CPluginDecoder& GetInstance();
  // Null before the first GetInstance.
  static CPluginDecoder* Current();
  static void DestroyInstance();

  // Frees the plug-in, if one is loaded, and loads it from the first place that has it.
  void LoadPlugin();

  // The entry's result; CLIENT_FAILED when the plug-in or the entry is missing.
  int Call(auto entry, auto... arguments) const {
    const auto function = entries_.*entry;
    return function ? function(arguments...) : CLIENT_FAILED;
  }

 private:
  CPluginDecoder() = default;
  ~CPluginDecoder() { Call(&PluginEntries::UnInitialize); }

  void UnloadPlugin();

  os::DynamicLibrary plugin_;
  PluginEntries entries_;
};

}  // namespace decoder
