#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the simulator program needs of the OS.
namespace sim {

std::filesystem::path ExeDir();

// Takes the signals that end the simulator, before any server thread starts, and makes the
// simulator end with its parent where the OS can.
void TakeStopSignals();

// Waits for SIGINT or SIGTERM, or for ever where there are none.
void AwaitStop();

// Runs the program and waits for it; its exit status, or 128 and the signal that ended it. A stop
// signal meanwhile is handed on to it.
int RunProgram(const std::vector<std::string>& program);

}  // namespace sim
