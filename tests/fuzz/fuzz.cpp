/*
 * Turns one flat fuzz input into the shapes that the targets need, blocks of a stream or a series
 * of steps, and builds seeds in those same layouts, so that what StepBytes writes is what Steps
 * reads back. The pieces are views, good only while the input lives. A failed check aborts the
 * process. The seed flag is handled at initialisation and ends the program before any input runs.
 */
#include "tests/fuzz/fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {
namespace {

void WriteSeeds(const std::string& folder) {
  const std::vector<sim::Bytes> seeds = Seeds();
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream file(folder + "/seed-" + std::to_string(i), std::ios::binary);
    file.write(reinterpret_cast<const char*>(seeds[i].data()),
               static_cast<std::streamsize>(seeds[i].size()));
    Check(bool(file), "a seed could not be written");
  }
}

}  // namespace

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

CutStream::CutStream(Input input) : valid(input.size() >= kCutBytes) {
  if (!valid) return;
  cuts = input.first(kCutBytes);
  stream = input.subspan(kCutBytes);
}

std::vector<Input> CutStream::Blocks() const {
  std::vector<Input> blocks;
  for (std::size_t offset = 0, turn = 0; offset < stream.size(); ++turn) {
    // Adding 1 keeps a zero byte from giving an empty block, which would never advance. Cuts of 0,
    // 6, 63 and 255 split ten bytes into 1, 7 and 2.
    const std::size_t size =
        std::min<std::size_t>(cuts[turn % kCutBytes] + 1, stream.size() - offset);
    blocks.push_back(stream.subspan(offset, size));
    offset += size;
  }
  return blocks;
}

std::vector<Step> Steps(Input input) {
  constexpr std::size_t kStepHead = 3;
  std::vector<Step> steps;
  while (input.size() >= kStepHead) {
    // A length beyond the input is clipped, so the bytes 1, 5, 0, 9, 9 make step 1 with two bytes.
    // A tail shorter than a step's head is dropped.
    const std::size_t length =
        std::min<std::size_t>(input[1] | input[2] << 8, input.size() - kStepHead);
    steps.push_back({input[0], input.subspan(kStepHead, length)});
    input = input.subspan(kStepHead + length);
  }
  return steps;
}

sim::Bytes StepBytes(std::uint8_t op, const sim::Bytes& bytes) {
  return sim::Join({sim::U8(op), sim::U16(static_cast<std::uint16_t>(bytes.size())), bytes});
}

sim::Bytes WithCuts(const sim::Bytes& stream) { return sim::Join({{0, 6, 63, 255}, stream}); }

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  constexpr std::string_view kFlag = "--write-seeds=";
  for (int i = 1; i < *argc; ++i) {
    const std::string_view argument = (*argv)[i];
    if (!argument.starts_with(kFlag)) continue;
    fuzz::WriteSeeds(std::string(argument.substr(kFlag.size())));
    std::exit(0);
  }
  return 0;
}
