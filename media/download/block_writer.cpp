#include "media/download/block_writer.h"

#include <algorithm>
#include <utility>

namespace media {

BlockWriter::BlockWriter(std::string path, Progress progress)
    : path_(std::move(path)),
      progress_(std::move(progress)),
      file_(os::File::OpenToUpdate(path_)) {}

BlockWriter::~BlockWriter() {
  const bool empty = file_ && file_.Size() == 0u;
  file_ = {};
  if (empty) os::RemoveFile(path_);
}

std::uint32_t BlockWriter::Length() const {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(file_.Size().value_or(0), UINT32_MAX));
}

bool BlockWriter::Add(std::uint32_t offset, core::Bytes block) {
  if (offset != offset_ + gathered_.size()) {
    if (!Flush()) return false;
    offset_ = offset;
  }
  gathered_.insert(gathered_.end(), block.begin(), block.end());
  blockEnds_.push_back(static_cast<std::uint32_t>(offset + block.size()));
  return true;
}

bool BlockWriter::Flush() {
  if (blockEnds_.empty()) return true;
  const bool written = WriteGathered();
  if (written) std::ranges::for_each(blockEnds_, progress_);
  offset_ += gathered_.size();
  gathered_.clear();
  blockEnds_.clear();
  return written;
}

bool BlockWriter::WriteGathered() {
  if (!gathered_.empty()) return file_.WriteAt(offset_, gathered_);
  // Even a block without bytes fills the file with zeros up to its offset.
  const auto size = file_.Size();
  return size && (*size >= offset_ || file_.Resize(offset_));
}

}  // namespace media
