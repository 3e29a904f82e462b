#pragma once

#include <array>
#include <span>
#include <string>

#include "sim/platform.h"
#include "tests/soak/life.h"

namespace soak {

// One kind of object, as a host drives it. Each function returns false when the library refused.
struct Family {
  const char* name;
  bool (*open)(Life&);  // and sets the callbacks
  bool (*start)(Life&);
  bool (*stop)(Life&);  // null for a family that has none
  void (*close)(Life&);
};

std::span<const Family> Families();

// Makes the platform serve every family; `folder` is for the local files.
void Serve(sim::Platform& platform, const std::string& folder);

// All the servers of the platform.
std::array<sim::Server*, 5> Servers(sim::Platform& platform);

// What libkelpra needs before the families run, and undoes that.
void LogIn(const sim::Platform& platform);
void LogOut();

}  // namespace soak
