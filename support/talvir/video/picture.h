// Decoded pictures in other forms: other pixels, another size, or a file.
#pragma once

#include "support/talvir/ffmpeg.h"

namespace talvir {

struct PictureFormat {
  int width = 0;
  int height = 0;
  AVPixelFormat pixels = AV_PIX_FMT_NONE;
  bool fullRange = false;  // YUV values run from 0 to 255, as in JPEG

  bool operator==(const PictureFormat&) const = default;
};

PictureFormat FormatOf(const AVFrame& picture);

// Keeps its tables and its buffer while the formats stay the same. One thread at a time calls it.
class PictureConverter {
 public:
  // The result lives until the next call. It is `picture` itself when that has the format already.
  const AVFrame& Convert(const AVFrame& picture, const PictureFormat& format);

 private:
  void Prepare(const PictureFormat& from, const PictureFormat& to);

  PictureFormat from_;
  PictureFormat to_;
  ScalerPtr scaler_;
  FramePtr converted_;
};

enum class ImageType { kBmp, kJpeg };

// The bytes of an image file; null when the picture cannot be encoded.
PacketPtr EncodeImage(const AVFrame& picture, ImageType type);

}  // namespace talvir
