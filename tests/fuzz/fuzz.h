#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "sim/wire.h"

// What the fuzz targets share. Each defines LLVMFuzzerTestOneInput and Seeds(); run as
// `<target> --write-seeds=DIR` it writes its seeds into DIR and ends (libFuzzer leaves flags that
// begin with "--" alone).
namespace fuzz {

using Input = std::span<const std::uint8_t>;

// A few well-formed inputs, spelt out with the simulator's helpers, to start the corpus.
std::vector<sim::Bytes> Seeds();

// A failed check is a crash, so that libFuzzer keeps the input.
void Check(bool condition, const char* what);

// A stream in the blocks that TCP might have cut it into. The first kCutBytes of the input give
// the block sizes in turn, from 1 to 256 bytes; the rest is the stream.
struct CutStream {
  static constexpr std::size_t kCutBytes = 4;

  // Nothing of it is valid when the input is shorter than kCutBytes.
  explicit CutStream(Input input);

  bool valid = false;
  Input cuts;
  Input stream;

  std::vector<Input> Blocks() const;
};

// The seed of a CutStream: blocks of 1, 7, 64 and 256 bytes, then `stream`.
sim::Bytes WithCuts(const sim::Bytes& stream);

// An input that is a series of steps: a byte that says what to do, a little-endian 16-bit length
// and that many bytes, of which the last step may have fewer.
struct Step {
  std::uint8_t op;
  Input bytes;
};
std::vector<Step> Steps(Input input);

// The seed of one step.
sim::Bytes StepBytes(std::uint8_t op, const sim::Bytes& bytes);

}  // namespace fuzz
