#pragma once

#include <stdexcept>
#include <string>

#include "client_types.h"
#include "core/os/process.h"

namespace test {

// An export of a library that a test loads itself, under its plain or its decorated name:
//
//   EXPORT_OF(library, DUVEN_Initialize)(0);
#define EXPORT_OF(library, name) \
  test::FindExport(library, #name, static_cast<decltype(&name)>(nullptr))

template <class Result, class... Parameters>
auto FindExport(const os::DynamicLibrary& library, const std::string& name,
                Result(CLIENT_CALL* function)(Parameters...)) {
  const std::string decorated = "_" + name + "@" + std::to_string(4 * sizeof...(Parameters));
  void* address = library.Symbol(name.c_str());
  if (!address) address = library.Symbol(decorated.c_str());
  if (!address) throw std::runtime_error("no export " + name);
  return reinterpret_cast<decltype(function)>(address);
}

}  // namespace test
