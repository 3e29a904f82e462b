#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <utility>

namespace ui {

// The one owner of a Win32 handle; Free releases it.
template <class Handle, auto Free>
class Owned {
 public:
  Owned() = default;
  explicit Owned(Handle handle) : handle_(handle) {}
  Owned(Owned&& other) noexcept : handle_(other.release()) {}
  Owned& operator=(Owned&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~Owned() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  Handle release() { return std::exchange(handle_, nullptr); }
  void reset(Handle handle = nullptr) {
    if (handle_) Free(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = nullptr;
};

inline void FreeGdi(HGDIOBJ object) { DeleteObject(object); }
inline void FreeIcon(HICON icon) { DestroyIcon(icon); }
inline void FreeImageList(HIMAGELIST list) { ImageList_Destroy(list); }
inline void FreeWindow(HWND window) { DestroyWindow(window); }

using OwnedBitmap = Owned<HBITMAP, FreeGdi>;
using OwnedBrush = Owned<HBRUSH, FreeGdi>;
using OwnedFont = Owned<HFONT, FreeGdi>;
using OwnedPen = Owned<HPEN, FreeGdi>;
using OwnedIcon = Owned<HICON, FreeIcon>;
using OwnedImageList = Owned<HIMAGELIST, FreeImageList>;
using OwnedWindow = Owned<HWND, FreeWindow>;

// Selects an object into a device context for the scope, and puts the previous one back.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  Selected(const Selected&) = delete;
  ~Selected() { SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// The library's own module: its dialog templates, strings, bitmaps and icons.
HINSTANCE Module();
void SetModule(HINSTANCE module);

}  // namespace ui
