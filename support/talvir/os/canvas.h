#pragma once

#include <cstdint>

namespace talvir {

// The client area of a host's window, held for one drawing. Any thread may use it: it sends the
// window no message, and so never waits for the window's own thread.
class Canvas {
 public:
  explicit Canvas(void* window);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Null when there is nothing to draw on.
  void* dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Fills the canvas with pixels of four bytes, blue first, from the top row down.
  void Draw(const std::uint8_t* pixels, int stride) const;

 private:
  void* window_;
  void* dc_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace talvir
