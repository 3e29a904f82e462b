#pragma once

#include <mutex>

namespace core {

// A lock that the thread holding it may take again, as a host's callback does when it calls back
// into the library.
using CCritSection = std::recursive_mutex;

// Holds a CCritSection for a scope; unlock() lets it go early.
using CAutoLock = std::unique_lock<CCritSection>;

}  // namespace core
