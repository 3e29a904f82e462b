#include "core/log/debug_trace.h"

#include <cstdarg>
#include <cstdio>

#include "core/os/process.h"

namespace core {

void DebugTrace(const char* format, ...) {
  if (!os::DebuggerMayListen()) return;
  char text[512];
  std::va_list values;
  va_start(values, format);
  std::vsnprintf(text, sizeof text, format, values);
  va_end(values);
  os::WriteToDebugger(text);
  os::WriteToDebugger("\n");
}

}  // namespace core
