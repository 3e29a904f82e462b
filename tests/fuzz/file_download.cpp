// The blocks of a file download, as the server numbers them, into the local file. Whatever the
// offsets, the file ends up as the blocks laid over one another in order, the gaps zero, and each
// block's end is reported once it is in the file.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "media/download/block_writer.h"
#include "tests/fuzz/fuzz.h"

namespace {

using namespace sim;

enum Op : std::uint8_t { kAdd, kFlush, kOps };

// Offsets stay below this, so that the file can be compared with one held in memory.
constexpr std::uint32_t kOffsetMask = 0xFFFF;

const std::string& Path() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("file_download_fuzz." + std::to_string(getpid())))
          .string();
  return path;
}

Bytes ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  Bytes bytes(file ? static_cast<std::size_t>(file.tellg()) : 0);
  file.seekg(0);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

struct Model {
  Bytes file;
  std::vector<std::uint32_t> ends;

  void Add(std::uint32_t offset, core::Bytes block) {
    if (file.size() < offset + block.size()) file.resize(offset + block.size());
    std::copy(block.begin(), block.end(), file.begin() + offset);
    ends.push_back(static_cast<std::uint32_t>(offset + block.size()));
  }
};

}  // namespace

std::vector<Bytes> fuzz::Seeds() {
  return {
      Join({StepBytes(kAdd, Join({U32(0), Text("first")})),
            StepBytes(kAdd, Join({U32(5), Text("second")})), StepBytes(kFlush, {}),
            StepBytes(kAdd, Join({U32(100), {}})), StepBytes(kAdd, Join({U32(2), Text("x")}))})};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::remove(Path());
  Model model;
  std::vector<std::uint32_t> reported;
  {
    media::BlockWriter writer(Path(), [&](std::uint32_t end) { reported.push_back(end); });
    fuzz::Check(writer.IsOpen(), "no local file");
    for (const fuzz::Step& step : fuzz::Steps({data, size})) {
      if (step.op % kOps == kFlush || step.bytes.size() < 4) {
        fuzz::Check(writer.Flush(), "a flush failed");
        continue;
      }
      const std::uint32_t offset =
          U32At(Bytes(step.bytes.begin(), step.bytes.end()), 0) & kOffsetMask;
      const Bytes block(step.bytes.begin() + 4, step.bytes.end());
      fuzz::Check(writer.Add(offset, block), "a block could not be added");
      model.Add(offset, block);
    }
    fuzz::Check(writer.Flush(), "the last flush failed");
    fuzz::Check(writer.Length() == model.file.size(), "the length of the file");
  }
  fuzz::Check(reported == model.ends, "the progress");
  fuzz::Check(ReadFile(Path()) == model.file, "the content of the file");
  std::filesystem::remove(Path());
  return 0;
}
