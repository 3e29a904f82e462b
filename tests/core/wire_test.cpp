#include <gtest/gtest.h>

#include "core/base/md5.h"
#include "core/wire/cmd_header.h"
#include "core/wire/packet_buffer.h"
#include "sim/wire.h"

namespace {

using namespace sim;

TEST(Md5, GivesTheDigestsOfRfc1321) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, digest] : cases) {
    core::CMd5 md5(text.substr(0, text.size() / 2));
    md5.Digest();
    md5.UpdateString(text.substr(text.size() / 2));
    EXPECT_EQ(md5.ToString(), digest) << text;
  }
}

TEST(CmdHeader, IsPackedAndCheckedByteForByte) {
  const core::Command command{core::CmdType::kUser, 0x1234};
  const Bytes packet = core::PackCmdPacket({command, "abc", Text("hi"), 0x0102});
  EXPECT_EQ(packet,
            Join({{'#', 8, 2, 1, 0, 6, 0x34, 0x12, 50, 0, 0, 0}, Text("abc", 36), Text("hi")}));

  EXPECT_TRUE(core::CheckCmdPacket(packet));
  EXPECT_FALSE(core::CheckCmdPacket(Slice(packet, 0, 49)));
  EXPECT_FALSE(core::CheckCmdPacket(Join({packet, Zeros(1)})));
  EXPECT_FALSE(core::CheckCmdHeader(Slice(packet, 0, 47)));
  EXPECT_FALSE(core::CheckCmdHeader(Join({{'#', 9}, Slice(packet, 2)})));
  EXPECT_TRUE(core::CheckCmdReply(packet, {core::CmdType::kUser, 0x1233}));
  EXPECT_FALSE(core::CheckCmdReply(packet, {core::CmdType::kQuery, 0x1233}));
  EXPECT_FALSE(core::CheckCmdReply(packet, command));
}

std::vector<Frame> Reassemble(core::CPacketBuffer& buffer, const Bytes& stream, std::size_t cut) {
  std::vector<Frame> frames;
  for (std::size_t offset = 0; offset < stream.size(); offset += cut) {
    const Bytes block = Slice(stream, offset, cut);
    buffer.Append(block);
    while (const auto frame = buffer.NextFrame()) {
      frames.push_back({frame->type, Bytes(frame->payload.begin(), frame->payload.end())});
    }
  }
  return frames;
}

TEST(PacketBuffer, FindsTheSameFramesAtEveryCut) {
  const Bytes full = Join({Noise(40), FrameBytes(6), Noise(8)});
  const Bytes stream = Join({
      Text("junk@@@d@@"),
      FrameBytes(6),
      Join({Text("@@@dc"), U8(0x46), U16(7)}),  // shorter than its own header
      FrameBytes(16, full),
      FrameBytes(16, full),
      Join({Text("@@@dc"), U8(0x10), U16(9), U8(1)}),  // without the sender's bits
      Noise(100),
      FrameBytes(14),
      Text("@@@"),
  });
  const std::vector<Frame> expected{{6}, {16, full}, {16, full}, {16, {1}}, {14}};
  for (std::size_t cut = 1; cut <= stream.size(); ++cut) {
    core::CPacketBuffer buffer(64);
    ASSERT_EQ(Reassemble(buffer, stream, cut), expected) << cut;
    ASSERT_FALSE(buffer.IsOverflow());
  }
}

TEST(PacketBuffer, StopsAtAFrameAboveItsCapacityUntilReset) {
  const Bytes stream = Join({FrameBytes(6), FrameBytes(16, Zeros(57)), FrameBytes(14)});
  core::CPacketBuffer buffer(64);
  for (std::size_t cut = 1; cut <= stream.size(); ++cut) {
    ASSERT_EQ(Reassemble(buffer, stream, cut), std::vector{Frame{6}}) << cut;
    ASSERT_TRUE(buffer.IsOverflow());
    buffer.Reset();
  }
}

}  // namespace
