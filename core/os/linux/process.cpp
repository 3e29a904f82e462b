#include "core/os/process.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace os {
namespace {

std::string RealPath(const char* path) {
  char resolved[PATH_MAX];
  return realpath(path, resolved) ? resolved : path;
}

// Found at load, because the loader's name for us may be relative to a directory that changes.
const struct ModulePath {
  ModulePath() {
    Dl_info info;
    if (!dladdr(this, &info) || !realpath(info.dli_fname, text)) text[0] = '\0';
  }
  char text[PATH_MAX];
} kModulePath;

bool IsTraced() {
  constexpr std::string_view kField = "TracerPid:";
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(kField)) return std::atoi(&line[kField.size()]) != 0;
  }
  return false;
}

}  // namespace

std::string ExePath() { return RealPath("/proc/self/exe"); }

std::string ThisModulePath() { return kModulePath.text; }

void ChangeDirectory(const std::string& path) {
  [[maybe_unused]] const int result = chdir(path.c_str());
}

bool OtherThreadsWereKilled() { return false; }

ClientTime LocalTime() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  tm local;
  localtime_r(&now.tv_sec, &local);
  const auto word = [](long value) { return static_cast<std::uint16_t>(value); };
  return {word(local.tm_year + 1900), word(local.tm_mon + 1),     word(local.tm_wday),
          word(local.tm_mday),        word(local.tm_hour),        word(local.tm_min),
          word(local.tm_sec),         word(now.tv_nsec / 1000000)};
}

bool DebuggerMayListen() {
  // A peer can cause a trace for every byte it sends, so ask the kernel once a second at most.
  static std::atomic<std::time_t> askedAt;
  static std::atomic<bool> traced;
  const std::time_t now = std::time(nullptr);
  if (askedAt.exchange(now) != now) traced = IsTraced();
  return traced;
}

void WriteToDebugger(const char* text) { std::fputs(text, stderr); }

const char* const DynamicLibrary::kSuffix = ".so";

DynamicLibrary::DynamicLibrary(const std::string& path)
    : module_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}

void* DynamicLibrary::Symbol(const char* name) const {
  return module_ ? dlsym(module_.get(), name) : nullptr;
}

void DynamicLibrary::Unload::operator()(void* module) const { dlclose(module); }

}  // namespace os
