#include "tests/soak/life.h"

#include <cstdio>

#include "tests/soak/families.h"

namespace soak {

Tally& TheTally() {
  static Tally tally;
  return tally;
}

void Tally::Late(const char* family) {
  std::fprintf(stderr, "soak: a callback of %s came after its Stop or Close\n", family);
  lateCallbacks++;
}

void Tally::Wrong(const char* family, const std::string& what) {
  std::fprintf(stderr, "soak: %s completed with wrong bytes: %s\n", family, what.c_str());
  wrongBytes++;
}

void Tally::Count(const char* family, const char* what) {
  const std::lock_guard lock(lock_);
  ++counts_[family][what];
}

void Tally::Print() const {
  const std::lock_guard lock(lock_);
  for (const auto& [family, counts] : counts_) {
    std::printf("  %-24s", family.c_str());
    for (const auto& [what, count] : counts) {
      std::printf(" %s %llu", what.c_str(), static_cast<unsigned long long>(count));
    }
    std::printf("\n");
  }
}

bool Life::Enter() {
  if (!quiet && !closed) return true;
  TheTally().Late(family->name);
  return false;
}

void Life::Finished() {
  const std::lock_guard guard(lock);
  ++finished;
}

void Life::Failed() {
  const std::lock_guard guard(lock);
  ++failed;
}

void Life::Forget() {
  const std::lock_guard guard(lock);
  records.clear();
  records.shrink_to_fit();
  received = 0;
  finished = failed = 0;
}

}  // namespace soak
