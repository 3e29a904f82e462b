#pragma once

#include <type_traits>
#include <utility>

#include "client_types.h"

// What the exports are made of. No exception leaves any of these.
namespace core {

// The base of every object that a host holds by a handle.
class HostObject {
 public:
  HostObject() = default;
  HostObject(const HostObject&) = delete;
  HostObject& operator=(const HostObject&) = delete;
  virtual ~HostObject() = default;

  // Ends the object's threads and callbacks. It is called while the object is still whole, so no
  // destructor runs beside a thread that uses the members or the virtual functions.
  virtual void OnClose() = 0;
};

constexpr int ToResult(bool succeeded) { return succeeded ? CLIENT_OK : CLIENT_FAILED; }

// Runs the body of an export. A body that returns nothing has succeeded; one that returns bool
// says whether it has; an int is the export's result as it stands.
template <class Body>
int Guarded(Body&& body) noexcept {
  using Result = std::invoke_result_t<Body>;
  try {
    if constexpr (std::is_void_v<Result>) {
      body();
      return CLIENT_OK;
    } else if constexpr (std::is_same_v<Result, bool>) {
      return ToResult(body());
    } else {
      return body();
    }
  } catch (...) {
    return CLIENT_FAILED;
  }
}

// Makes an object and hands it to the host. On failure the handle is null.
template <class T, class... Arguments>
int OpenObject(ClientHandle* handle, Arguments&&... arguments) noexcept {
  if (!handle) return CLIENT_FAILED;
  *handle = 0;
  return Guarded([&] {
    HostObject* object = new T(std::forward<Arguments>(arguments)...);
    *handle = reinterpret_cast<ClientHandle>(object);
  });
}

// For an Open export whose arguments will not do.
inline int RefuseOpen(ClientHandle* handle) noexcept {
  if (handle) *handle = 0;
  return CLIENT_FAILED;
}

// Runs body(T&) as Guarded does; fails for a null handle or one of another family.
template <class T, class Body>
int WithObject(ClientHandle handle, Body&& body) noexcept {
  T* object = dynamic_cast<T*>(reinterpret_cast<HostObject*>(handle));
  return object ? Guarded([&] { return body(*object); }) : CLIENT_FAILED;
}

// Calls one method of the object, as WithObject does.
template <class T, class Result, class... Parameters, class... Arguments>
int CallObject(ClientHandle handle, Result (T::*method)(Parameters...),
               Arguments&&... arguments) noexcept {
  return WithObject<T>(
      handle, [&](T& object) { return (object.*method)(std::forward<Arguments>(arguments)...); });
}

// For the starts and stops of T that answer 1 for done and 0 for not done, the reverse of the rest.
// A bad handle still gives 1.
template <class T, class Base>
int CallReversed(ClientHandle handle, bool (Base::*method)()) noexcept {
  return WithObject<T>(handle, [&](T& object) { return (object.*method)() ? 1 : 0; });
}

inline int CloseObject(ClientHandle handle) noexcept {
  return WithObject<HostObject>(handle, [](HostObject& object) {
    object.OnClose();
    delete &object;
  });
}

}  // namespace core
