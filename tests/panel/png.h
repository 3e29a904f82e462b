#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// Writes a PNG file of 8-bit RGB pixels, rows from the top, without compression. False when the
// file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace test
