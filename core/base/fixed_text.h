#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace core {

// A text that may be null or may lack its terminator: at most `limit` characters are read.
inline std::string_view BoundedText(const char* text, std::size_t limit = std::string_view::npos) {
  std::size_t length = 0;
  while (text && length < limit && text[length]) ++length;
  return {text, length};
}

// A zero-padded text field of a record.
template <std::size_t Width>
class FixedText {
 public:
  FixedText() = default;
  FixedText(std::string_view text) { assign(text); }

  // Cuts the text to `limit` characters, by default so that a terminator remains.
  void assign(std::string_view text, std::size_t limit = Width - 1) {
    const std::size_t length = text.copy(chars_, std::min(limit, Width));
    std::fill(chars_ + length, chars_ + Width, '\0');
  }

  std::string_view view() const { return BoundedText(chars_, Width); }

 private:
  char chars_[Width] = {};
};

using DeviceId = FixedText<32>;

}  // namespace core
