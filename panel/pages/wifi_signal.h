#pragma once

#include <windows.h>

#include <array>

#include "panel/ui/handles.h"

namespace panel {

// The pictures of signal strength that the Wi-Fi page shows, drawn here rather than loaded: a
// strip of five 47 x 16 images of 1 to 5 green bars for the list rows, and 32 x 32 icons of 1 to 5
// bars and of no signal (grey bars, a red cross) for the current link.
class WifiSignalImages {
 public:
  static constexpr int kLevels = 5;

  WifiSignalImages();

  // Image i shows i + 1 bars.
  HIMAGELIST List() const { return list_.get(); }
  // The icon of a signal of 1 to 5 bars; any other value is no signal.
  HICON Icon(int signal) const;

 private:
  ui::OwnedImageList list_;
  std::array<ui::OwnedIcon, kLevels + 1> icons_;  // the last one: no signal
};

}  // namespace panel
