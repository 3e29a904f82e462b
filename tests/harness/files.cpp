/*
 * Reads and writes whole files as raw bytes, and makes a randomly named folder that lasts as long
 * as its object.
 */
#include "tests/harness/files.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace test {

namespace fs = std::filesystem;

sim::Bytes ReadFile(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  sim::Bytes bytes(error ? 0 : size);
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), bytes.size());
  return bytes;
}

void WriteFile(const std::string& path, const sim::Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TempDir::TempDir() {
  fs::path folder;
  // create_directory returns false for a folder that exists already, so a taken name is drawn
  // again.
  do {
    folder = fs::temp_directory_path() / ("kelpra-" + std::to_string(std::random_device()()));
  } while (!fs::create_directory(folder));
  // Joining an empty name adds the separator.
  path_ = (folder / "").string();
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace test
