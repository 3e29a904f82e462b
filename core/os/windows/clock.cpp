/*
 * Takes ticks from GetTickCount, in real milliseconds, so RealWait converts nothing.
 */
#include "core/os/clock.h"

#include <windows.h>

namespace os {

std::uint32_t TickCount() { return GetTickCount(); }

std::uint32_t RealWait(std::uint32_t ticks) { return ticks; }

}  // namespace os
