/*
 * Checks that without a sound device capture and playback report failure, while stopping the sound
 * still returns 0.
 */
#include "tests/support/talvir/play_fixture.h"

namespace test {
namespace {

TEST_F(Play, ThereIsNoSoundCard) {
  ClientHandle capture = 0;
  EXPECT_EQ(DUVEN_OpenAudioCapture(0, &capture, nullptr, [](auto...) {}), 1);
  EXPECT_EQ(DUVEN_PlaySound(play_), TALVIR_ERR_DEVICE);
  EXPECT_EQ(DUVEN_StopSound(play_), 0);
}

}  // namespace
}  // namespace test
