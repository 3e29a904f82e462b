#pragma once

#include <cstdarg>
#include <string>

namespace core {

// A text made by printf rules, as long as it needs to be.
class CFmtString {
 public:
  [[gnu::format(printf, 1, 2)]] static CFmtString Format(const char* format, ...);
  [[gnu::format(printf, 1, 0)]] static CFmtString FormatList(const char* format,
                                                             std::va_list values);

  CFmtString& Replace(char from, char to);

  const std::string& GetData() const { return text_; }

 private:
  std::string text_;
};

}  // namespace core
