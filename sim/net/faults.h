#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace sim {

// What one connection does wrong, at one of its sends; the scripts stay as they are.
struct Misdeed {
  enum Kind : std::uint8_t {
    kNone,
    kStall,  // waits before that send
    kSplit,  // sends that and all later sends in small pieces
    kCut,    // sends a part of it, then closes in good order: a length that lies
    kReset,  // breaks the connection in place of that send
  };

  Kind kind = kNone;
  std::size_t atSend = 0;  // counted from 0
  std::chrono::milliseconds stall{0};
  std::size_t pieceSize = 1;
};

// How a server misbehaves, in percent of its connections and datagrams. The same seed gives the
// same misdeeds to the same connection or datagram by the order of arrival.
struct Faults {
  std::uint64_t seed = 0;
  int stallPercent = 0;
  int splitPercent = 0;
  int cutPercent = 0;
  int resetPercent = 0;
  int dropPercent = 0;  // of the datagrams, which go unanswered
  std::chrono::milliseconds longestStall{1000};
  std::size_t lastSend = 8;  // where a misdeed may come at the latest

  Misdeed For(std::uint64_t connection) const;
  bool Drops(std::uint64_t datagram) const;
};

}  // namespace sim
