#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/bytes.h"
#include "core/os/file.h"

namespace media {

// The local file of a download. Blocks that follow one another are gathered and written at once,
// since a system call for each would cost more than receiving it. One thread at a time uses it.
class BlockWriter {
 public:
  // Told the end position of each block, once the block is in the file.
  using Progress = std::function<void(std::uint32_t)>;

  // Keeps the content of a file that exists.
  BlockWriter(std::string path, Progress progress);
  // Deletes the file when it is empty.
  ~BlockWriter();

  bool IsOpen() const { return bool(file_); }
  std::uint32_t Length() const;

  // Each is false when the file cannot be written; the gathered blocks are then dropped.
  bool Add(std::uint32_t offset, core::Bytes block);
  bool Flush();

 private:
  bool WriteGathered();

  const std::string path_;
  const Progress progress_;
  os::File file_;
  std::uint64_t offset_ = 0;  // of the gathered bytes
  core::Buffer gathered_;
  std::vector<std::uint32_t> blockEnds_;
};

}  // namespace media
