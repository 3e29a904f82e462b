/*
 * Answers questions about the running process, such as its paths, its local time and whether it is
 * shutting down, and loads other libraries. ModulePath serves both the program's file and this
 * library's own, told apart by the module handle.
 */
#include "core/os/process.h"

#include <windows.h>

#include <bit>

extern "C" BOOLEAN NTAPI RtlDllShutdownInProgress();
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace os {
namespace {

constexpr DWORD kLongestPath = 32768;

std::string ModulePath(HMODULE module) {
  std::string path(kLongestPath, '\0');
  path.resize(GetModuleFileNameA(module, path.data(), kLongestPath));
  return path;
}

}  // namespace

std::string ExePath() {
  const std::string path = ModulePath(nullptr);
  std::string longPath(kLongestPath, '\0');
  const DWORD length = GetLongPathNameA(path.c_str(), longPath.data(), kLongestPath);
  // On success the length leaves out the final null. 0 means failure and a larger value the size
  // needed; the path then stays as Windows first gave it.
  return length > 0 && length < kLongestPath ? longPath.substr(0, length) : path;
}

// The linker puts __ImageBase at the start of this module, and that address is the module's
// handle.
std::string ThisModulePath() { return ModulePath(reinterpret_cast<HMODULE>(&__ImageBase)); }

void ChangeDirectory(const std::string& path) { SetCurrentDirectoryA(path.c_str()); }

bool OtherThreadsWereKilled() { return RtlDllShutdownInProgress(); }

ClientTime LocalTime() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return std::bit_cast<ClientTime>(now);
}

// Trace viewers listen without being attached as a debugger.
bool DebuggerMayListen() { return true; }

void WriteToDebugger(const char* text) { OutputDebugStringA(text); }

const char* const DynamicLibrary::kSuffix = ".dll";

// With this flag Windows looks for the library's own dependencies in the library's folder, not the
// program's.
DynamicLibrary::DynamicLibrary(const std::string& path)
    : module_(LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {}

void* DynamicLibrary::Symbol(const char* name) const {
  if (!module_) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module_.get()), name));
}

void DynamicLibrary::Unload::operator()(void* module) const {
  FreeLibrary(static_cast<HMODULE>(module));
}

}  // namespace os
