#pragma once

#include <windows.h>

#include "core/os/handle.h"

namespace os {

// Windows marks a missing handle as null or as INVALID_HANDLE_VALUE, depending on the call.
inline NativeHandle FromWindows(HANDLE handle) {
  return handle ? reinterpret_cast<NativeHandle>(handle) : kNoHandle;
}

inline HANDLE ToWindows(NativeHandle native) {
  return native == kNoHandle ? nullptr : reinterpret_cast<HANDLE>(native);
}

}  // namespace os
