#pragma once

#include <cstdint>
#include <utility>

namespace os {

// A descriptor, SOCKET or HANDLE.
using NativeHandle = std::intptr_t;
inline constexpr NativeHandle kNoHandle = -1;

// The one owner of a native handle.
template <void (*CloseNative)(NativeHandle)>
class Owned {
 public:
  Owned() = default;
  explicit Owned(NativeHandle native) : native_(native) {}
  Owned(Owned&& other) noexcept : native_(other.Release()) {}
  Owned& operator=(Owned&& other) noexcept {
    Owned taken(std::move(other));
    std::swap(native_, taken.native_);
    return *this;
  }
  ~Owned() {
    if (*this) CloseNative(native_);
  }

  explicit operator bool() const { return native_ != kNoHandle; }
  NativeHandle Native() const { return native_; }
  NativeHandle Release() { return std::exchange(native_, kNoHandle); }

 private:
  NativeHandle native_ = kNoHandle;
};

void CloseKernelHandle(NativeHandle native);
using KernelHandle = Owned<CloseKernelHandle>;

}  // namespace os
