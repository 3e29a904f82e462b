// "@@@dc" frames out of a TCP stream. However the stream is cut, the frames that come out are those
// that a plain scan of the whole stream finds, and a data frame's words and data are its payload.
#include "core/wire/packet_buffer.h"
#include "tests/fuzz/fuzz.h"

namespace {

using namespace sim;

// As a frame connection takes them, and a capacity small enough for the fuzzer to cross.
constexpr std::size_t kCapacities[] = {10240, 64};

struct Reassembly {
  std::vector<Frame> frames;
  bool overflow = false;

  bool operator==(const Reassembly&) const = default;
};

void CheckFrame(const core::StreamFrame& frame, std::size_t capacity) {
  fuzz::Check(sizeof(core::StreamHeader) + frame.payload.size() <= capacity, "frame too long");
  const auto data = core::ReadDataFrame(frame);
  const bool isData = frame.type == core::STREAM_TYPE_DATA && frame.payload.size() >= 8;
  fuzz::Check(data.has_value() == isData, "data frame not told apart");
  if (data) {
    fuzz::Check(data->words.value == U32At(Bytes(frame.payload.begin(), frame.payload.end()), 0),
                "data frame value");
    fuzz::Check(data->data.data() == frame.payload.data() + 8 &&
                    data->data.size() == frame.payload.size() - 8,
                "data frame bytes");
  }
}

// Each block lies in memory of its own, so that reading past it is caught.
Reassembly Reassemble(const std::vector<fuzz::Input>& blocks, std::size_t capacity) {
  core::CPacketBuffer buffer(capacity);
  Reassembly result;
  for (const fuzz::Input block : blocks) {
    const Bytes copy(block.begin(), block.end());
    buffer.Append(copy);
    while (const auto frame = buffer.NextFrame()) {
      CheckFrame(*frame, capacity);
      result.frames.push_back({frame->type, Bytes(frame->payload.begin(), frame->payload.end())});
    }
  }
  result.overflow = buffer.IsOverflow();
  return result;
}

// A frame begins at each marker whose length covers at least the header, and the bytes between
// frames are skipped. One longer than the capacity ends the stream.
Reassembly Scan(fuzz::Input stream, std::size_t capacity) {
  constexpr std::size_t kHeader = 8;
  const Bytes bytes(stream.begin(), stream.end());
  Reassembly result;
  for (std::size_t at = 0; at + kHeader <= bytes.size();) {
    const std::size_t length = U16At(bytes, at + 6);
    if (TextAt(bytes, at, 5) != "@@@dc" || length < kHeader) {
      ++at;
    } else if (length > capacity) {
      result.overflow = true;
      break;
    } else if (at + length > bytes.size()) {
      break;
    } else {
      result.frames.push_back({static_cast<std::uint8_t>(bytes[at + 5] & 0x3F),
                               Slice(bytes, at + kHeader, length - kHeader)});
      at += length;
    }
  }
  return result;
}

}  // namespace

std::vector<Bytes> fuzz::Seeds() {
  return {
      WithCuts(Join({FrameBytes(kKeepAliveFrame), DataFrameBytes(7, 2, Text("data")),
                     Text("junk@@@d"), FrameBytes(kStatusFrame, U32(3)), FrameBytes(kEndFrame)})),
      WithCuts(Join({Text("@@@dc"), U8(0x46), U16(7), FrameBytes(kDataFrame, Zeros(100))})),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::CutStream input({data, size});
  if (!input.valid) return 0;
  for (const std::size_t capacity : kCapacities) {
    const Reassembly scanned = Scan(input.stream, capacity);
    fuzz::Check(Reassemble({input.stream}, capacity) == scanned, "the frames of a whole stream");
    fuzz::Check(Reassemble(input.Blocks(), capacity) == scanned, "the frames of a cut stream");
  }
  return 0;
}
