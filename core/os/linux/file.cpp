#include "core/os/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace os {
namespace {

std::string Trim(const std::string& text) {
  constexpr char kBlanks[] = " \t\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool SameName(const std::string& text, const char* name) {
  return strcasecmp(Trim(text).c_str(), name) == 0;
}

}  // namespace

const char kPathSeparator = '/';

std::size_t FindLastSeparator(const std::string& path) { return path.rfind(kPathSeparator); }

std::size_t FindLastBackslash(const std::string& path) { return path.rfind('\\'); }

File File::OpenToRead(const std::string& path) {
  return File(open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

File File::OpenToUpdate(const std::string& path) {
  return File(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
}

File File::CreateTemporary(const std::string& prefix, std::string& path) {
  const char* folder = std::getenv("TMPDIR");
  path = std::string(folder && *folder ? folder : "/tmp") + '/' + prefix + "XXXXXX";
  return File(mkostemp(path.data(), O_CLOEXEC));
}

std::optional<std::uint64_t> File::Size() const {
  struct stat status;
  if (fstat(handle_.Native(), &status) != 0) return std::nullopt;
  // A device or a pipe has no size, so that an empty one is not taken for an empty file.
  const mode_t type = status.st_mode & S_IFMT;
  if (type == S_IFCHR || type == S_IFBLK || type == S_IFIFO || type == S_IFSOCK)
    return std::nullopt;
  return status.st_size;
}

bool File::Resize(std::uint64_t size) { return ftruncate(handle_.Native(), size) == 0; }

std::optional<std::size_t> File::ReadAt(std::uint64_t offset, core::MutableBytes buffer) const {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t count =
        pread(handle_.Native(), buffer.data() + done, buffer.size() - done, offset + done);
    if (count == 0) break;
    if (count < 0 && errno != EINTR) return std::nullopt;
    if (count > 0) done += count;
  }
  return done;
}

bool File::WriteAt(std::uint64_t offset, core::Bytes bytes) {
  while (!bytes.empty()) {
    const ssize_t count = pwrite(handle_.Native(), bytes.data(), bytes.size(), offset);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes = bytes.subspan(count);
    offset += count;
  }
  return true;
}

std::vector<FileEntry> ListFiles(const std::string& folder) {
  std::vector<FileEntry> files;
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
  while (const dirent* entry = listing ? readdir(listing.get()) : nullptr) {
    const std::string path = folder + entry->d_name;
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) continue;
    files.push_back({path, static_cast<std::uint64_t>(status.st_size),
                     static_cast<std::uint64_t>(status.st_mtime)});
  }
  return files;
}

bool PathExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

void MakeDirectory(const std::string& path) { mkdir(path.c_str(), 0777); }

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

int ReadIniInt(const std::string& path, const char* section, const char* key, int fallback) {
  std::ifstream file(path);
  bool inSection = false;
  for (std::string line; std::getline(file, line);) {
    line = Trim(line);
    const std::size_t equals = line.find('=');
    if (line.starts_with('[')) {
      inSection = SameName(line.substr(1, line.find(']') - 1), section);
    } else if (inSection && equals != std::string::npos && SameName(line.substr(0, equals), key)) {
      return equals + 1 < line.size() ? std::atoi(&line[equals + 1]) : fallback;
    }
  }
  return fallback;
}

}  // namespace os
