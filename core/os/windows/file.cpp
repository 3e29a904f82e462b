/*
 * Reaches files through the ANSI Windows calls. The File factories get their handles from Open,
 * and ReadAt and WriteAt pass their own offset with each call, so neither depends on where the
 * file pointer stands. ListFiles opens the files it finds to ask for their current size. Failures
 * come back as an empty value or false, though MakeDirectory reports none.
 */
#include "core/os/file.h"

#include <memory>

#include "core/os/windows/handles.h"

namespace os {
namespace {

// Without FILE_SHARE_DELETE, others can read and write an open file but not delete or rename it.
constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE;
// FILETIME counts steps of 100 ns, so 25,000,000 of them become 2 whole seconds.
constexpr std::uint64_t kFileTimeUnitsPerSecond = 10'000'000;

NativeHandle Open(const std::string& path, DWORD access, DWORD sharing, DWORD creation) {
  return FromWindows(CreateFileA(path.c_str(), access, sharing, nullptr, creation,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Splits the offset into two halves: 0x100000005 becomes Offset 5 and OffsetHigh 1.
OVERLAPPED Position(std::uint64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(offset);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}

std::uint64_t Combine(DWORD high, DWORD low) { return std::uint64_t{high} << 32 | low; }

}  // namespace

const char kPathSeparator = '\\';

std::size_t FindLastSeparator(const std::string& path) { return FindLastBackslash(path); }

// Walks from the front, since a search from the end could not tell a separator from the second
// byte of a character. "C:\a\b" gives 4, and a path without a separator npos.
std::size_t FindLastBackslash(const std::string& path) {
  std::size_t last = std::string::npos;
  for (std::size_t at = 0; at < path.size(); ++at) {
    if (path[at] == kPathSeparator) last = at;
    // The second byte of a Chinese character may look like a backslash.
    if (IsDBCSLeadByte(path[at])) ++at;
  }
  return last;
}

File File::OpenToRead(const std::string& path) {
  return File(Open(path, GENERIC_READ, kShared, OPEN_EXISTING));
}

File File::OpenToUpdate(const std::string& path) {
  return File(Open(path, GENERIC_READ | GENERIC_WRITE, kShared, OPEN_ALWAYS));
}

File File::CreateTemporary(const std::string& prefix, std::string& path) {
  // The temporary folder is the user's own, and GetTempFileName creates the file exclusively.
  char folder[MAX_PATH];
  char name[MAX_PATH];
  const DWORD length = GetTempPathA(MAX_PATH, folder);
  // A length of MAX_PATH or more is the size needed, not that of a path in the buffer.
  if (length == 0 || length >= MAX_PATH) return {};
  if (!GetTempFileNameA(folder, prefix.c_str(), 0, name)) return {};
  path = name;
  // GetTempFileName has already made the file, hence OPEN_EXISTING; sharing 0 keeps others from
  // opening it while it is held.
  File file(Open(path, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING));
  if (!file) RemoveFile(path);
  return file;
}

std::optional<std::uint64_t> File::Size() const {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(ToWindows(handle_.Native()), &size)) return std::nullopt;
  return size.QuadPart;
}

bool File::Resize(std::uint64_t size) {
  const HANDLE file = ToWindows(handle_.Native());
  LARGE_INTEGER end;
  end.QuadPart = size;
  return SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

std::optional<std::size_t> File::ReadAt(std::uint64_t offset, core::MutableBytes buffer) const {
  OVERLAPPED position = Position(offset);
  DWORD count = 0;
  if (ReadFile(ToWindows(handle_.Native()), buffer.data(), buffer.size(), &count, &position)) {
    return count;
  }
  // Reading at the end or beyond gives 0 bytes, which callers can tell from a failed read, where
  // there is no value.
  if (GetLastError() == ERROR_HANDLE_EOF) return 0;
  return std::nullopt;
}

bool File::WriteAt(std::uint64_t offset, core::Bytes bytes) {
  OVERLAPPED position = Position(offset);
  DWORD count = 0;
  // A short write counts as failed, though some bytes may be in the file by then.
  return WriteFile(ToWindows(handle_.Native()), bytes.data(), bytes.size(), &count, &position) &&
         count == bytes.size();
}

// The folder must end in a separator, since the pattern and the names are appended to it directly.
std::vector<FileEntry> ListFiles(const std::string& folder) {
  std::vector<FileEntry> files;
  WIN32_FIND_DATAA entry;
  const HANDLE first = FindFirstFileA((folder + "*.*").c_str(), &entry);
  if (first == INVALID_HANDLE_VALUE) return files;
  const std::unique_ptr<void, decltype(&FindClose)> listing(first, FindClose);
  do {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    // The listing's own size lags behind for a file that is still being written.
    const std::string path = folder + entry.cFileName;
    const FILETIME written = entry.ftLastWriteTime;
    // A file that cannot be opened is still listed, with size 0.
    files.push_back(
        {path, File::OpenToRead(path).Size().value_or(0),
         Combine(written.dwHighDateTime, written.dwLowDateTime) / kFileTimeUnitsPerSecond});
  } while (FindNextFileA(first, &entry));
  return files;
}

bool PathExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void MakeDirectory(const std::string& path) { CreateDirectoryA(path.c_str(), nullptr); }

bool RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()); }

int ReadIniInt(const std::string& path, const char* section, const char* key, int fallback) {
  return static_cast<int>(GetPrivateProfileIntA(section, key, fallback, path.c_str()));
}

}  // namespace os
