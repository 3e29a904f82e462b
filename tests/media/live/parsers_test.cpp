// The splitter, the depacketiser and the frame assembly, driven with bytes.
#include <gtest/gtest.h>

#include "media/rtsp/frame_assembler.h"
#include "media/rtsp/rtsp_splitter.h"
#include "sim/services/rtp.h"

namespace test {
namespace {

using namespace sim;
using media::RtspSplitter;
using Texts = std::vector<std::string>;

Texts Split(const Bytes& stream, std::size_t blockSize, bool rtpMode) {
  using Kind = RtspSplitter::Kind;
  RtspSplitter splitter;
  if (rtpMode) splitter.EnterRtpMode();
  Texts items;
  for (std::size_t offset = 0; offset < stream.size(); offset += blockSize) {
    const Bytes block = Slice(stream, offset, blockSize);
    splitter.Append(block);
    for (auto item = splitter.Next(); item.kind != Kind::kNeedMore; item = splitter.Next()) {
      if (item.kind == Kind::kOverflow) items.push_back("overflow");
      if (item.kind == Kind::kPacket) {
        items.push_back(std::to_string(item.channel) + ":");
        items.back().append(item.packet.begin(), item.packet.end());
      } else if (item.kind == Kind::kResponse) {
        items.push_back(std::to_string(item.response.status) + " to " +
                        std::to_string(item.response.cseq));
      }
    }
  }
  return items;
}

TEST(Splitter, GivesTheSameItemsHoweverTheStreamIsCut) {
  const std::string big(3000, '$');
  const Bytes stream = Join({
      Interleaved(2, Text("one")),
      Text("RTSP/1.0 200 OK\r\nCSeq: 7\r\nContent-Length: 9\r\n\r\n"),
      Interleaved(2, Text("body!")),
      Interleaved(0, {}),
      Text("junk R RT RTS"),
      Interleaved(3, Text("RTSP")),
      Text("RTSP/1.0 200 OK\r\nCSeq: 0\r\n\r\nRTSP/1.0 OK\r\nCSeq: 1\r\n\r\nRTSP\r\n\r\n"),
      Text("RTSP/2.0  454\nX-CSeq: 1\rCSeq:\t8\r\nContent-Length: many\r\n\r\n"),
      Interleaved(2, Text(big)),
      Interleaved(2, Text("last")),
  });
  const Texts expected{"2:one", "200 to 7", "0:", "3:RTSP", "454 to 8", "2:" + big, "2:last"};
  for (std::size_t size = 1; size <= stream.size(); size += size < 300 ? 1 : 97) {
    ASSERT_EQ(Split(stream, size, true), expected) << size;
  }
}

TEST(Splitter, DropsAResponseThatCannotFitAndGoesOn) {
  constexpr std::size_t kBlock = 60000;
  for (const std::string start :
       {"RTSP/1.0 200 OK\r\nCSeq: 1\r\nContent-Length: 4294967295\r\n\r\n",
        "RTSP/1.0 200 OK\r\nno end"}) {
    const Bytes stream =
        Join({Text(start, 2 * kBlock), Text("RTSP/1.0 200 OK\r\nCSeq: 2\r\n\r\n")});
    for (const bool rtpMode : {false, true}) {
      EXPECT_EQ(Split(stream, kBlock, rtpMode), (Texts{"overflow", "200 to 2"}));
    }
  }
}

constexpr std::uint32_t kKey = 0x63643000;
constexpr std::uint32_t kVideo = 0x63643100;

using Packets = std::vector<RtpPacket>;
using Frames = std::vector<std::pair<std::uint32_t, Bytes>>;

Bytes Unit(std::uint8_t header, std::size_t size = 9) {
  return Join({{header}, Noise(size, header)});
}
Packets Whole(const Bytes& unit) { return PacketizeUnit(unit, SIZE_MAX); }
Packets Cut(const Bytes& unit) { return PacketizeUnit(unit, unit.size() / 3 + 3); }

// An empty payload stands for a lost packet.
Packets Lose(Packets packets, std::size_t index) {
  packets.at(index).payload.clear();
  return packets;
}

Packets Unmarked(Packets packets) {
  packets.back().marker = false;
  return packets;
}

Bytes AnnexB(const std::vector<Bytes>& units) {
  Bytes bytes;
  for (const Bytes& unit : units) Append(bytes, Join({{0, 0, 0, 1}, unit}));
  return bytes;
}

class Assembly : public testing::Test {
 protected:
  Bytes Rtp(const RtpPacket& packet, std::uint64_t stamp = 0) {
    return Slice(track_.Encode({packet}, stamp), 4);
  }

  Frames Assemble(const std::vector<Packets>& units) {
    frames_.clear();
    assembler_ = NewAssembler();
    for (const Packets& packets : units) Feed(packets);
    return frames_;
  }

  void Feed(const Packets& packets, std::uint64_t stamp = 0) {
    for (const RtpPacket& packet : packets) {
      const Bytes bytes = Rtp(packet, stamp);
      if (!packet.payload.empty()) assembler_.OnVideoPacket(bytes);
    }
  }

  media::FrameAssembler NewAssembler() {
    return media::FrameAssembler([this](const media::MediaFrame& frame) {
      frames_.emplace_back(frame.type, Bytes(frame.bytes.begin(), frame.bytes.end()));
      stamps_.push_back(frame.stamp);
    });
  }

  const Bytes sps = Unit(0x67), pps = Unit(0x68), sei = Unit(0x06), idr = Unit(0x65),
              p = Unit(0x41);
  const Packets start = {Whole(sps)[0], Whole(pps)[0], Whole(idr)[0], Whole(p)[0]};
  const Frames::value_type key{kKey, AnnexB({sps, pps, idr})}, plain{kVideo, AnnexB({p})};

  RtpTrack track_{kVideoChannel, 65500};
  Frames frames_;
  std::vector<std::uint64_t> stamps_;
  media::FrameAssembler assembler_ = NewAssembler();
};

TEST_F(Assembly, Video) {
  const Bytes aggregate = Unit(24);
  const Bytes largest = Unit(0x41, 511994);
  const struct {
    const char* name;
    std::vector<Packets> packets;
    Frames frames;
  } cases[] = {
      {"a key frame waits for the next unit", {Whole(sps), Whole(pps), Cut(idr)}, {}},
      {"every kind in fragments",
       {Cut(sps), Cut(pps), Cut(sei), Cut(idr), Cut(p)},
       {{kKey, AnnexB({sps, pps, sei, idr})}, plain}},
      {"nothing before an SPS", {Whole(pps), Whole(sei), Cut(idr), Whole(p), start}, {key, plain}},
      {"no picture before an IDR",
       {Whole(sps), Whole(pps), Cut(p), Cut(idr), Whole(p)},
       {key, plain}},
      {"two slices are one picture",
       {start, Unmarked(Cut(p)), Whole(p)},
       {key, plain, {kVideo, AnnexB({p, p})}}},
      {"two IDR pictures are one key frame",
       {Whole(sps), Cut(idr), Cut(idr), Whole(sps)},
       {{kKey, AnnexB({sps, idr, idr})}}},
      {"an SEI alone is no key frame",
       {start, Whole(sei), Whole(p)},
       {key, plain, {kVideo, AnnexB({sei})}, plain}},
      {"an aggregate stays whole",
       {start, {{aggregate, true}}},
       {key, plain, {kVideo, AnnexB({aggregate})}}},
      {"a whole picture lost",
       {start, Lose(Whole(p), 0), Whole(p), Cut(idr), Whole(p), start},
       {key, plain, key, plain}},
      {"a hole in an IDR",
       {Whole(sps), Lose(Cut(idr), 1), Whole(p), start},
       {{kKey, AnnexB({sps})}, key, plain}},
      {"a hole in an SPS",
       {Lose(Cut(sps), 1), Whole(pps), Cut(idr), Whole(p), start},
       {key, plain}},
      {"an end lost before an SPS", {start, Lose(Cut(p), 2), start}, {key, plain, key, plain}},
      {"an end lost before an SEI", {start, Lose(Cut(p), 2), Whole(sei), Whole(p)}, {key, plain}},
      {"a gap between units before an SPS",
       {start, Lose(Whole(p), 0), start},
       {key, plain, key, plain}},
      {"a fragment without a start", {start, {{{0x5C, 0x41}, true}}, Whole(p)}, {key, plain}},
      {"the largest unit",
       {start, PacketizeUnit(largest, 60000)},
       {key, plain, {kVideo, AnnexB({largest})}}},
      {"a larger one", {start, PacketizeUnit(Unit(0x41, 511995), 60000), Whole(p)}, {key, plain}},
  };
  for (const auto& each : cases) EXPECT_TRUE(Assemble(each.packets) == each.frames) << each.name;
}

TEST_F(Assembly, ForeignAndShortPacketsChangeNothing) {
  Feed(start);
  const Bytes good = Rtp(Whole(p)[0]);
  for (const Bytes& packet :
       {Bytes(), Slice(good, 0, 12), Join({Slice(good, 0, 12), {0x5C}}),
        Join({{0x40}, Slice(good, 1)}), Join({{0x80, 0xE1}, Slice(good, 2)}), good}) {
    assembler_.OnVideoPacket(packet);
  }
  EXPECT_EQ(frames_, (Frames{key, plain, plain}));
}

TEST_F(Assembly, AnEndlessKeyFrameIsDropped) {
  Feed(start);
  Feed(Whole(sps));
  for (int count = 0; count < 70; ++count) Feed(Whole(Unit(0x06, 60000)));
  for (const Packets& packets : {Whole(sei), Whole(p), start}) Feed(packets);
  EXPECT_TRUE(frames_ == (Frames{key, plain, key, plain}));
}

TEST_F(Assembly, AudioIsTaggedAndNeverAheadOfTheVideo) {
  constexpr std::uint64_t kStamp = 0x0102030405060708;
  const Bytes sound = Noise(5);
  assembler_.OnAudioPacket(Rtp({sound, true, 97}, kStamp + 9));
  Feed(start, kStamp);
  assembler_.OnAudioPacket(Rtp({sound, false, 98}, kStamp + 1));
  assembler_.OnAudioPacket(Rtp({sound, false, 99}, kStamp - 1));
  assembler_.OnAudioPacket(Rtp({sound, false, 100}));
  assembler_.OnAudioPacket(Slice(Rtp({sound, false, 97}), 0, 11));
  EXPECT_EQ(frames_, (Frames{{0x63643230, sound}, key, plain, {0x63643939, sound}, {1, sound}}));
  EXPECT_EQ(stamps_, (std::vector{kStamp + 9, kStamp, kStamp, kStamp, kStamp - 1}));
}

}  // namespace
}  // namespace test
