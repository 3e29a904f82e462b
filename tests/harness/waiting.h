#pragma once

#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>

#include "client_types.h"
#include "sim/journal.h"

namespace test {

// Waits for a condition that nothing signals. False when patience ran out.
template <class Predicate>
bool Eventually(Predicate holds) {
  const auto end = std::chrono::steady_clock::now() + sim::kPatience;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Records a channel's messages: pass its address as the user value, with Record as the callback.
struct ChannelMessages : sim::Journal<std::pair<std::uint32_t, std::uint32_t>> {
  static void CLIENT_CALL Record(std::uint32_t code, std::uint32_t value, void* user) {
    static_cast<ChannelMessages*>(user)->Add({code, value});
  }
};

// Records the codes of a callback that takes (code, user), in the same way.
struct CodeMessages : sim::Journal<int> {
  static void CLIENT_CALL Record(int code, void* user) {
    static_cast<CodeMessages*>(user)->Add(code);
  }
};

}  // namespace test
