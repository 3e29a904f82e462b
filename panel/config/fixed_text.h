#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace panel {

// A zero-padded 8-bit text field of a device record, in the ANSI code page. The device may fill
// the whole field, leaving no terminator, so a text is never read past its field.
template <std::size_t Width>
class FixedText {
 public:
  static constexpr std::size_t kWidth = Width;

  FixedText() = default;
  FixedText(std::string_view text) { assign(text); }

  // Cuts the text to `limit` characters, by default so that a terminator remains.
  void assign(std::string_view text, std::size_t limit = Width - 1) {
    const std::size_t length = text.copy(chars_, std::min(limit, Width));
    std::fill(chars_ + length, chars_ + Width, '\0');
  }

  std::string_view view() const {
    return {chars_, static_cast<std::size_t>(std::find(chars_, chars_ + Width, '\0') - chars_)};
  }

  bool operator==(const FixedText&) const = default;

 private:
  char chars_[Width] = {};
};

}  // namespace panel
