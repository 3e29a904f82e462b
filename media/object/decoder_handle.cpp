#include "media/object/decoder_handle.h"

#include <utility>

namespace media {

void DecoderHandle::Adopt(ClientHandle handle) {
  const std::lock_guard lock(lock_);
  handle_ = handle;
}

void DecoderHandle::Close() {
  std::unique_lock lock(lock_);
  const ClientHandle handle = std::exchange(handle_, 0);
  unused_.wait(lock, [this] { return users_ == 0; });
  lock.unlock();
  if (handle) close_(handle);
}

DecoderHandle::Lease::Lease(DecoderHandle& from) : owner(from) {
  const std::lock_guard lock(owner.lock_);
  handle = owner.handle_;
  if (handle) ++owner.users_;
}

DecoderHandle::Lease::~Lease() {
  if (!handle) return;
  const std::lock_guard lock(owner.lock_);
  if (--owner.users_ == 0) owner.unused_.notify_all();
}

}  // namespace media
