#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/bytes.h"
#include "core/os/handle.h"

// Files and folders. On Windows, paths are texts in the ANSI code page.
namespace os {

extern const char kPathSeparator;

// The position of the last separator in a path, or npos.
std::size_t FindLastSeparator(const std::string& path);
// ... of the last backslash, whether or not that separates on this system.
std::size_t FindLastBackslash(const std::string& path);

// An open file with 64-bit offsets. Nothing is buffered: a write that succeeded is in the file.
class File {
 public:
  File() = default;

  static File OpenToRead(const std::string& path);
  // Creates the file when it is missing, and keeps its content otherwise.
  static File OpenToUpdate(const std::string& path);
  // A new file in the temporary folder, private to the user. Removing it is the caller's task.
  static File CreateTemporary(const std::string& prefix, std::string& path);

  explicit operator bool() const { return bool(handle_); }

  // Nothing for a device, a pipe or a socket.
  std::optional<std::uint64_t> Size() const;
  bool Resize(std::uint64_t size);
  // The bytes read, fewer than asked for only at the end of the file; nothing on an error.
  std::optional<std::size_t> ReadAt(std::uint64_t offset, core::MutableBytes buffer) const;
  // True when all was written. A gap between the old end and `offset` reads as zeros.
  bool WriteAt(std::uint64_t offset, core::Bytes bytes);

 private:
  explicit File(NativeHandle native) : handle_(native) {}

  KernelHandle handle_;
};

struct FileEntry {
  std::string path;
  std::uint64_t size;
  std::uint64_t writeTime;  // in seconds; good only for comparing
};

// The files, not the sub-folders, of a folder that is given with its trailing separator.
std::vector<FileEntry> ListFiles(const std::string& folder);

bool PathExists(const std::string& path);
void MakeDirectory(const std::string& path);
bool RemoveFile(const std::string& path);

int ReadIniInt(const std::string& path, const char* section, const char* key, int fallback);

}  // namespace os
