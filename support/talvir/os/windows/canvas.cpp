#include "support/talvir/os/canvas.h"

#include <windows.h>

namespace talvir {

Canvas::Canvas(void* window) : window_(window) {
  RECT area;
  if (!GetClientRect(static_cast<HWND>(window_), &area) || IsRectEmpty(&area)) return;
  dc_ = GetDC(static_cast<HWND>(window_));
  width_ = area.right;
  height_ = area.bottom;
}

Canvas::~Canvas() {
  if (dc_) ReleaseDC(static_cast<HWND>(window_), static_cast<HDC>(dc_));
}

void Canvas::Draw(const std::uint8_t* pixels, int stride) const {
  constexpr int kPixelBytes = sizeof(RGBQUAD);
  // A negative height says that the top row comes first.
  const BITMAPINFO layout{{.biSize = sizeof(BITMAPINFOHEADER),
                           .biWidth = stride / kPixelBytes,
                           .biHeight = -height_,
                           .biPlanes = 1,
                           .biBitCount = kPixelBytes * 8,
                           .biCompression = BI_RGB}};
  SetDIBitsToDevice(static_cast<HDC>(dc_), 0, 0, width_, height_, 0, 0, 0, height_, pixels, &layout,
                    DIB_RGB_COLORS);
}

}  // namespace talvir
