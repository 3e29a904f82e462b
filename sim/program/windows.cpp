#include <process.h>
#include <windows.h>

#include <stdexcept>

#include "sim/program/process.h"

namespace sim {

std::filesystem::path ExeDir() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path();
}

// Ctrl+C ends the whole console group, the program with it.
void TakeStopSignals() {}

void AwaitStop() { Sleep(INFINITE); }

// The arguments are joined with spaces, so none may hold one.
int RunProgram(const std::vector<std::string>& program) {
  std::vector<const char*> arguments;
  for (const std::string& argument : program) arguments.push_back(argument.c_str());
  arguments.push_back(nullptr);
  const intptr_t status = _spawnvp(_P_WAIT, arguments[0], arguments.data());
  if (status < 0) throw std::runtime_error("cannot start " + program[0]);
  return static_cast<int>(status);
}

}  // namespace sim
