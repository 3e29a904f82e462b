#include <gtest/gtest.h>

#include "duven.h"
#include "sim/wire.h"
#include "talvir.h"
#include "tests/harness/pictures.h"

namespace test {
namespace {

const sim::Bytes kHead{1, 0, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 16, 0, 0x40, 0x9C, 0, 0};

class Audio : public testing::Test {
 protected:
  Audio() {
    if (!DUVEN_GetDecHandle()) DUVEN_Initialize(0);
    EXPECT_EQ(DUVEN_OpenAudioEncoder(0, &encoder_, 1), 0);
    EXPECT_EQ(DUVEN_OpenAudioPlayer(0, &player_), 0);
  }
  ~Audio() override {
    DUVEN_CloseAudioEncoder(encoder_);
    DUVEN_CloseAudioPlayer(player_);
  }

  // Appends the frame to `stream`.
  int Encode(const sim::Bytes& pcm, int room, sim::Bytes& stream) const {
    sim::Bytes frame(room);
    const int result =
        DUVEN_AudioEncoderFrame(encoder_, pcm.data(), pcm.size(), frame.data(), &room);
    if (result == 0) sim::Append(stream, sim::Slice(frame, 0, room));
    return result;
  }

  int InputHead(const sim::Bytes& head) const {
    return DUVEN_InputAudioHead(player_, head.data(), head.size());
  }

  int InputFrame(int length) const {
    return DUVEN_InputAudioData(player_, sim::Noise(256).data(), length, 0, 0);
  }

  ClientHandle encoder_ = 0;
  ClientHandle player_ = 0;
};

TEST_F(Audio, TheEncoderMakesOneG726StreamOfBlocksOfAnySize) {
  sim::Bytes head(16);
  int length = 0;
  EXPECT_EQ(DUVEN_AudioEncoderHead(encoder_, head.data(), &length), 0);
  EXPECT_EQ(sim::Slice(head, 0, length), kHead);

  const sim::Bytes pcm = ReadClip("tone.pcm");
  sim::Bytes stream;
  std::size_t offset = 0;
  for (const std::size_t size : {640, 16, 6400, 320, 640}) {
    EXPECT_EQ(Encode(sim::Slice(pcm, offset, size), 2048, stream), 0);
    offset += size;
    EXPECT_EQ(stream, sim::Slice(ReadClip("tone.g726"), 0, offset * 5 / 16));
  }
}

TEST_F(Audio, TheEncoderRefusesOtherCodecsOddBlocksAndTooLittleRoom) {
  ClientHandle other = 0;
  EXPECT_EQ(DUVEN_OpenAudioEncoder(0, &other, 2), 1);
  sim::Bytes stream;
  EXPECT_EQ(Encode(sim::Zeros(638), 2048, stream), TALVIR_ERR_FORMAT);
  EXPECT_EQ(Encode(sim::Zeros(640), 199, stream), TALVIR_ERR_ARGUMENT);
  EXPECT_EQ(Encode(sim::Zeros(640), 200, stream), 0);
}

TEST_F(Audio, ThePlayerRefusesDamagedFramesAndThoseOfAnUnknownCodec) {
  EXPECT_EQ(DUVEN_SetAudioMode(player_, 1, 2000), 0);
  EXPECT_EQ(DUVEN_SetAudioMode(player_, 0, 800), 0);
  EXPECT_EQ(DUVEN_SetAudioVolume(player_, 0), 0);
  EXPECT_EQ(InputFrame(200), 0);
  EXPECT_EQ(InputFrame(201), TALVIR_ERR_FORMAT);
  EXPECT_EQ(InputFrame(0), TALVIR_ERR_FORMAT);

  EXPECT_EQ(InputHead(sim::Join({sim::U32(2), sim::Slice(kHead, 4)})), TALVIR_ERR_FORMAT);
  EXPECT_EQ(InputFrame(200), TALVIR_ERR_FORMAT);
  EXPECT_EQ(InputHead(kHead), 0);
  EXPECT_EQ(InputFrame(200), 0);

  EXPECT_EQ(InputHead(sim::Slice(kHead, 0, 15)), TALVIR_ERR_FORMAT);
  EXPECT_EQ(DUVEN_ResetAudioPlayer(player_), 0);
  EXPECT_EQ(InputFrame(200), 0);
}

}  // namespace
}  // namespace test
