#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/os/file.h"

namespace core {

inline constexpr std::uint64_t kMiB = 1024 * 1024;

using LogFileEntry = os::FileEntry;

// The folder of the host's executable, with its trailing separator.
std::string GetExeDir();
// The executable's file name, up to its last dot.
std::string GetExeBaseName();

// Creates a folder and its missing parents.
void MakeDirs(const std::string& path);

// Every file of the folder, oldest first.
std::vector<LogFileEntry> ScanLogDir(const std::string& folder);
// Deletes files, whoever wrote them, oldest first, until the folder holds less than the limit.
void PruneLogDir(const std::string& folder, int limitMiB);

}  // namespace core
