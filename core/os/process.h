#pragma once

#include <memory>
#include <string>

#include "client_types.h"

namespace os {

// The full path of the host's executable.
std::string ExePath();
// The full path of the library (or program) that this code is linked into.
std::string ThisModulePath();

// Changes the current directory of the whole process; a missing folder changes nothing.
void ChangeDirectory(const std::string& path);

// True while Windows takes the process down. The other threads have then been killed wherever
// they stood, perhaps holding a lock, so a library must not clean up.
bool OtherThreadsWereKilled();

ClientTime LocalTime();

bool DebuggerMayListen();
void WriteToDebugger(const char* text);

// A library loaded at run time, and unloaded with this object.
class DynamicLibrary {
 public:
  static const char* const kSuffix;  // ".dll" or ".so"

  DynamicLibrary() = default;
  // On Windows the library's own imports are looked for in its folder first.
  explicit DynamicLibrary(const std::string& path);

  explicit operator bool() const { return module_ != nullptr; }
  // Null when the library has no such export, or is not loaded.
  void* Symbol(const char* name) const;

 private:
  struct Unload {
    void operator()(void* module) const;
  };
  std::unique_ptr<void, Unload> module_;
};

}  // namespace os
