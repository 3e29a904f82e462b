#include "sim/net/faults.h"

#include <utility>

namespace sim {
namespace {

constexpr int kPercent = 100;
constexpr std::uint64_t kLargestPiece = 1460;

// The values of a few draws for one connection, without a generator that threads would share.
class Draws {
 public:
  Draws(std::uint64_t seed, std::uint64_t index) : state_(seed ^ (index * 0x9E3779B97F4A7C15)) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }
  std::uint64_t Below(std::uint64_t bound) { return bound == 0 ? 0 : Next() % bound; }

 private:
  std::uint64_t state_;
};

}  // namespace

Misdeed Faults::For(std::uint64_t connection) const {
  Draws draws(seed, connection);
  int roll = static_cast<int>(draws.Below(kPercent));
  Misdeed misdeed{.atSend = static_cast<std::size_t>(draws.Below(lastSend + 1))};
  for (const auto& [kind, percent] : {std::pair{Misdeed::kStall, stallPercent},
                                      {Misdeed::kSplit, splitPercent},
                                      {Misdeed::kCut, cutPercent},
                                      {Misdeed::kReset, resetPercent}}) {
    if (roll < percent) {
      misdeed.kind = kind;
      break;
    }
    roll -= percent;
  }
  misdeed.stall = std::chrono::milliseconds(draws.Below(longestStall.count() + 1));
  misdeed.pieceSize = 1 + static_cast<std::size_t>(draws.Below(kLargestPiece));
  return misdeed;
}

bool Faults::Drops(std::uint64_t datagram) const {
  return static_cast<int>(Draws(~seed, datagram).Below(kPercent)) < dropPercent;
}

}  // namespace sim
