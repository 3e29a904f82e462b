// Pictures, for tests that compare what was shown or captured with what was sent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "talvir.h"

namespace test {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // three bytes for each pixel, from the top row down

  bool operator==(const Picture&) const = default;
};

// Keeps a failed comparison from printing every pixel.
std::ostream& operator<<(std::ostream& out, const Picture& picture);

// A file of bin/clips/, such as "road.h264", wherever the current directory has gone.
std::vector<std::uint8_t> ReadClip(const std::string& name);

struct VideoFrame {
  std::vector<std::uint8_t> bytes;
  bool key = false;
};

// Cuts an Annex B stream into one frame for each picture, with its parameter sets in front.
std::vector<VideoFrame> SplitFrames(std::span<const std::uint8_t> h264);

// The pictures of an Annex B stream. Equal streams give equal pictures, whatever their start codes.
std::vector<Picture> DecodePictures(std::span<const std::uint8_t> h264);

// Reads a BMP or JPEG file, as its first bytes say; nothing when it is missing or neither.
std::optional<Picture> ReadPicture(const std::string& path);

// What a decode callback was given. It equals DecodePictures' picture of the same frame.
Picture ToPicture(const TalvirPicture& picture);

Picture Scaled(const Picture& picture, int width, int height);

// Which of `pictures` this one is, allowing for what JPEG and scaling lose: the nearest, provided
// that it has the same size and is near indeed.
std::optional<std::size_t> FindPicture(std::span<const Picture> pictures, const Picture& picture);

}  // namespace test
