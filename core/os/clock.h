#pragma once

#include <cstdint>

// The clock behind every time-out. It stands alone in its object file, so that a test program can
// link its own in its place.
namespace os {

// Milliseconds; wraps after 49 days.
std::uint32_t TickCount();

// For how many real milliseconds a thread may sleep before it looks at the clock again, when
// `ticks` are left of its time-out.
std::uint32_t RealWait(std::uint32_t ticks);

}  // namespace os
