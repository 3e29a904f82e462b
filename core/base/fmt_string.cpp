#include "core/base/fmt_string.h"

#include <algorithm>
#include <cstdio>

namespace core {

CFmtString CFmtString::Format(const char* format, ...) {
  std::va_list values;
  va_start(values, format);
  CFmtString result = FormatList(format, values);
  va_end(values);
  return result;
}

CFmtString CFmtString::FormatList(const char* format, std::va_list values) {
  std::va_list copy;
  va_copy(copy, values);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);

  CFmtString result;
  result.text_.resize(std::max(length, 0));
  std::vsnprintf(result.text_.data(), result.text_.size() + 1, format, values);
  return result;
}

CFmtString& CFmtString::Replace(char from, char to) {
  std::replace(text_.begin(), text_.end(), from, to);
  return *this;
}

}  // namespace core
