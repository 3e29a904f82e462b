#include "decoder/plugin_decoder.h"

#include <string>
#include <utility>
#include <vector>

#include "core/library/scopes.h"
#include "core/os/file.h"

namespace decoder {
namespace {

CPluginDecoder* instance = nullptr;

const core::LogScope kLog("libduven");
const core::LibraryScope kLibrary(CPluginDecoder::DestroyInstance);

// The folders that may hold the plug-in, in order, each with its trailing separator.
std::vector<std::string> PluginFolders() {
  const std::string separator(1, os::kPathSeparator);
  const std::string below = separator + "plugin" + separator + "MDVR" + separator;
  const std::string path = os::ThisModulePath();
  const std::string own = path.substr(0, os::FindLastSeparator(path));

  std::vector<std::string> folders{own + below};
  if (const auto parentEnd = os::FindLastSeparator(own); parentEnd != std::string::npos) {
    folders.push_back(own.substr(0, parentEnd) + below);
  }
  folders.push_back(own + separator);
  return folders;
}

template <class Function>
void Resolve(const os::DynamicLibrary& plugin, const char* name, Function& entry) {
  entry = reinterpret_cast<Function>(plugin.Symbol(name));
}

}  // namespace

CPluginDecoder& CPluginDecoder::GetInstance() {
  if (!instance) instance = new CPluginDecoder;
  return *instance;
}

CPluginDecoder* CPluginDecoder::Current() { return instance; }

void CPluginDecoder::DestroyInstance() { delete std::exchange(instance, nullptr); }

void CPluginDecoder::LoadPlugin() {
  UnloadPlugin();
  for (const std::string& folder : PluginFolders()) {
    // A plug-in may look for files of its own in the current directory, also later on.
    os::ChangeDirectory(folder);
    plugin_ = os::DynamicLibrary(folder + "libtalvir" + os::DynamicLibrary::kSuffix);
    if (plugin_) break;
  }
#define DECODER_RESOLVE_ENTRY(name) Resolve(plugin_, "TALVIR_" #name, entries_.name);
  DECODER_PLUGIN_ENTRIES(DECODER_RESOLVE_ENTRY)
#undef DECODER_RESOLVE_ENTRY
}

void CPluginDecoder::UnloadPlugin() {
  entries_ = {};
  plugin_ = {};
}

}  // namespace decoder
