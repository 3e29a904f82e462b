#pragma once

#include <new>

namespace core {

// The library's one object of type T, made on first use and never destroyed. Static destructors
// run in an order of their own and while other threads may be alive, so shared state has none;
// the library's unload function (see LibraryScope) releases what the object holds.
template <class T>
T& Immortal() {
  alignas(T) static unsigned char storage[sizeof(T)];
  static T* const object = new (storage) T();
  return *object;
}

}  // namespace core
