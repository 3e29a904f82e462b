#pragma once

#include <algorithm>
#include <cstdint>

#include "core/base/bytes.h"
#include "pellar.h"

namespace media {

// A send buffer of the network pool, which gets it back unless a send has taken it.
class PoolBuffer {
 public:
  PoolBuffer() {
    PELLAR_GetNetIOBuffer(&buffer_);
    buffer_.length = 0;
  }
  PoolBuffer(const PoolBuffer&) = delete;
  PoolBuffer& operator=(const PoolBuffer&) = delete;
  ~PoolBuffer() {
    if (buffer_.data) PELLAR_FreeNetIOBuffer(&buffer_);
  }

  bool IsEmpty() const { return buffer_.length == 0; }
  std::size_t Room() const { return buffer_.capacity - buffer_.length; }

  // Takes as much as there is room for, and returns the rest.
  core::Bytes Append(core::Bytes bytes) {
    const std::size_t count = std::min(bytes.size(), Room());
    std::copy_n(bytes.data(), count, buffer_.data + buffer_.length);
    buffer_.length += static_cast<std::uint16_t>(count);
    return bytes.subspan(count);
  }

  NetIOBuffer* Native() { return &buffer_; }
  // After a send that succeeded.
  void Release() { buffer_ = {}; }

 private:
  NetIOBuffer buffer_ = {};
};

}  // namespace media
