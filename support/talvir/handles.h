// The open handles of the plug-in. They are numbers in a table, not addresses, because unloading
// must find them all, and its users may still hold some afterwards. Any thread may call these.
#pragma once

#include <memory>

#include "core/library/exports.h"
#include "talvir.h"

namespace talvir {

// What a handle stands for. It lives on while another thread is still inside a call on it.
class Object {
 public:
  virtual ~Object() = default;

  // Called once, as the handle is closed. No callback may run after it.
  virtual void Stop() {}
};

ClientHandle AddObject(std::shared_ptr<Object> object);
std::shared_ptr<Object> FindObject(ClientHandle handle);

// False when another thread closed it first.
bool CloseObject(ClientHandle handle);

// `make` gives the new object, or null when the device that it needs is missing.
int Open(ClientHandle* handle, auto make) {
  if (!handle) return TALVIR_ERR_ARGUMENT;
  return core::Guarded([&]() -> int {
    auto object = make();
    if (!object) return TALVIR_ERR_DEVICE;
    *handle = AddObject(std::move(object));
    return TALVIR_OK;
  });
}

// Runs use(T&) as core::Guarded does.
template <class T>
int With(ClientHandle handle, auto use) {
  const auto object = std::dynamic_pointer_cast<T>(FindObject(handle));
  if (!object) return TALVIR_ERR_HANDLE;
  return core::Guarded([&] { return use(*object); });
}

template <class T>
int Close(ClientHandle handle) {
  const auto object = std::dynamic_pointer_cast<T>(FindObject(handle));
  return object && CloseObject(handle) ? TALVIR_OK : TALVIR_ERR_HANDLE;
}

}  // namespace talvir
