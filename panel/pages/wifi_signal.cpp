#include "panel/pages/wifi_signal.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace panel {
namespace {

constexpr COLORREF kTransparent = RGB(255, 0, 255);
constexpr COLORREF kBar = RGB(0, 176, 0);
constexpr COLORREF kNoSignalBar = RGB(160, 160, 160);
constexpr COLORREF kCross = RGB(220, 0, 0);

// The strip of list images.
constexpr int kStripImageWidth = 47;
constexpr int kStripImageHeight = 16;
// The icons.
constexpr int kIconSize = 32;

// Bars stand on a common base line and grow from left to right.
struct BarLayout {
  int left;
  int width;
  int gap;
  int baseline;  // the row below the bars
  int lowest;    // height of the first bar
  int step;      // what each further bar adds
};
constexpr BarLayout kStripBars{3, 6, 3, 15, 3, 3};
constexpr BarLayout kIconBars{2, 4, 2, 30, 6, 5};

// A 32-bit top-down picture, one COLORREF-ordered value per pixel, drawn by hand so that the
// result is the same under every system.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF background)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {
    Fill(0, 0, width, height, background);
  }

  void Fill(int left, int top, int width, int height, COLORREF color) {
    for (int y = std::max(top, 0); y < std::min(top + height, height_); ++y) {
      for (int x = std::max(left, 0); x < std::min(left + width, width_); ++x) Put(x, y, color);
    }
  }
  void Put(int x, int y, COLORREF color) {
    // DIB pixels are blue, green, red, alpha.
    pixels_[static_cast<std::size_t>(y * width_ + x)] =
        0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
  }
  bool IsOpaque(int x, int y, COLORREF transparent) const {
    const std::uint32_t pixel = pixels_[static_cast<std::size_t>(y * width_ + x)];
    return ((pixel >> 16) & 0xFF) != GetRValue(transparent) ||
           ((pixel >> 8) & 0xFF) != GetGValue(transparent) ||
           (pixel & 0xFF) != GetBValue(transparent);
  }

  void Bars(int offset, const BarLayout& layout, int count, COLORREF color) {
    for (int bar = 0; bar < count; ++bar) {
      const int height = layout.lowest + bar * layout.step;
      Fill(offset + layout.left + bar * (layout.width + layout.gap), layout.baseline - height,
           layout.width, height, color);
    }
  }

  // A colour bitmap of the picture. `transparent` pixels have no alpha, and are black as well
  // when `clearTransparent` (icons), else keep their colour for a mask to be made from it.
  HBITMAP Bitmap(bool clearTransparent, COLORREF transparent) const {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return nullptr;
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const auto at = static_cast<std::size_t>(y * width_ + x);
        if (IsOpaque(x, y, transparent)) {
          out[at] = pixels_[at];
        } else {
          out[at] = clearTransparent ? 0 : pixels_[at] & 0x00FFFFFFu;
        }
      }
    }
    return bitmap;
  }

  // A monochrome mask: set bits are transparent. Rows are padded to 16 bits.
  HBITMAP Mask(COLORREF transparent) const {
    const int stride = (width_ + 15) / 16 * 2;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride * height_), 0);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (!IsOpaque(x, y, transparent)) {
          bits[static_cast<std::size_t>(y * stride + x / 8)] |=
              static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
      }
    }
    return CreateBitmap(width_, height_, 1, 1, bits.data());
  }

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

HIMAGELIST MakeStrip() {
  Canvas strip(kStripImageWidth * WifiSignalImages::kLevels, kStripImageHeight, kTransparent);
  for (int level = 1; level <= WifiSignalImages::kLevels; ++level) {
    strip.Bars((level - 1) * kStripImageWidth, kStripBars, level, kBar);
  }
  const HIMAGELIST list =
      ImageList_Create(kStripImageWidth, kStripImageHeight, ILC_COLOR32 | ILC_MASK, 1, 1);
  const ui::OwnedBitmap bitmap(strip.Bitmap(false, kTransparent));
  if (list && bitmap) ImageList_AddMasked(list, bitmap.get(), kTransparent);
  return list;
}

HICON MakeIcon(const Canvas& picture) {
  const ui::OwnedBitmap color(picture.Bitmap(true, kTransparent));
  const ui::OwnedBitmap mask(picture.Mask(kTransparent));
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = color.get();
  info.hbmMask = mask.get();
  return color && mask ? CreateIconIndirect(&info) : nullptr;
}

HICON MakeLevelIcon(int level) {
  Canvas picture(kIconSize, kIconSize, kTransparent);
  picture.Bars(0, kIconBars, level, kBar);
  return MakeIcon(picture);
}

HICON MakeNoSignalIcon() {
  Canvas picture(kIconSize, kIconSize, kTransparent);
  picture.Bars(0, kIconBars, WifiSignalImages::kLevels, kNoSignalBar);
  // A cross over the bars, three pixels thick.
  for (int i = 4; i < kIconSize - 4; ++i) {
    picture.Fill(i - 1, i - 1, 3, 3, kCross);
    picture.Fill(kIconSize - 2 - i, i - 1, 3, 3, kCross);
  }
  return MakeIcon(picture);
}

}  // namespace

WifiSignalImages::WifiSignalImages() : list_(MakeStrip()) {
  for (int level = 1; level <= kLevels; ++level) icons_[level - 1].reset(MakeLevelIcon(level));
  icons_[kLevels].reset(MakeNoSignalIcon());
}

HICON WifiSignalImages::Icon(int signal) const {
  return icons_[signal >= 1 && signal <= kLevels ? signal - 1 : kLevels].get();
}

}  // namespace panel
