#pragma once

namespace core {

// Writes one line of at most 511 characters to the debugger's output.
[[gnu::format(printf, 1, 2)]] void DebugTrace(const char* format, ...);

}  // namespace core
