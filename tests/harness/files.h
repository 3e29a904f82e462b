#pragma once

#include <string>

#include "sim/wire.h"

namespace test {

// Empty when the file cannot be read.
sim::Bytes ReadFile(const std::string& path);
void WriteFile(const std::string& path, const sim::Bytes& bytes);

// A new, empty folder that goes away with this object.
class TempDir {
 public:
  TempDir();
  ~TempDir();

  // With no name, the folder itself with its trailing separator.
  std::string Path(const std::string& name = "") const { return path_ + name; }

 private:
  std::string path_;
};

}  // namespace test
