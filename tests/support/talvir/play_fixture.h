/*
 * Holds what the playback tests share: an open handle with decoding turned on, and a display
 * callback that records what was shown. A test feeds clip frames by index, each stamped from its
 * index. The callback turns the stamp back into the index, and draining returns the indices shown
 * since the last drain. Encoded frames, reference pictures and stamps all come from the same clip
 * and numbering, so expectations can be plain index ranges.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "duven.h"
#include "sim/journal.h"
#include "talvir.h"
#include "tests/harness/pictures.h"
#include "tests/harness/waiting.h"

namespace test {

// A play handle with an open stream, reached through libduven, and the clip to play in it.
class Play : public testing::Test {
 protected:
  using Indices = std::vector<std::size_t>;

  // The low word has 65536 units left and a frame takes 40000, so the carry into the high word
  // comes at index 2.
  static constexpr std::uint64_t kFirstStamp = 0x1234'FFFF'0000;  // the low word soon wraps
  static constexpr std::uint64_t kFrameTime = 40000;

  static const std::vector<VideoFrame>& Frames() {
    static const auto frames = SplitFrames(ReadClip("road.h264"));
    return frames;
  }

  static const std::vector<Picture>& Source() {
    static const auto pictures = DecodePictures(ReadClip("road.h264"));
    return pictures;
  }

  static std::uint64_t StampOf(std::size_t index) { return kFirstStamp + index * kFrameTime; }
  static std::size_t IndexOf(std::uint64_t stamp) { return (stamp - kFirstStamp) / kFrameTime; }

  template <class T>
  static ClientValue Value(T* pointer) {
    return reinterpret_cast<ClientValue>(pointer);
  }

  Play() {
    // A repeated DUVEN_Initialize would end the handles already open, hence the check.
    if (!DUVEN_GetDecHandle()) DUVEN_Initialize(0);
    EXPECT_EQ(DUVEN_OpenPlayHandle(0, &play_), 0);
    EXPECT_EQ(DUVEN_OpenStream(play_, 0, 0, 0x200000), 0);
    DUVEN_SetPlayWnd(play_, this);  // no window, but enough to turn decoding on
    DUVEN_SetDisplayCallBack(play_, Value(this), Value(OnDisplay));
  }
  ~Play() override { Close(); }

  // Leaving 0 behind keeps the destructor from closing the same handle again after a test has
  // closed it early.
  void Close() { DUVEN_ClosePlayHandle(std::exchange(play_, 0)); }

  int Input(const std::vector<std::uint8_t>& bytes, std::uint32_t type, std::uint64_t stamp = 0) {
    return DUVEN_InputFrameData(play_, bytes.data(), static_cast<int>(bytes.size()), type,
                                static_cast<std::uint32_t>(stamp), stamp >> 32);
  }

  int Input(std::size_t index) {
    const VideoFrame& frame = Frames().at(index);
    return Input(frame.bytes, frame.key ? 0x63643030 : 0x63643130, StampOf(index));
  }

  void Feed(std::size_t first, std::size_t last) {
    for (std::size_t index = first; index <= last; ++index) EXPECT_EQ(Input(index), 0) << index;
  }

  int FrameCount() const {
    // Starts at -1, so a call that fills in nothing cannot pass for an empty queue.
    int count = -1;
    EXPECT_EQ(DUVEN_GetVideoFrameNum(play_, &count), 0);
    return count;
  }

  std::uint64_t PlayStamp() const {
    // Starts at 1 because 0 is a real answer, the one expected after a reset.
    std::uint64_t stamp = 1;
    EXPECT_EQ(DUVEN_GetPlayStamp(play_, &stamp), 0);
    return stamp;
  }

  // Waits until the queue is empty; gives the pictures that were shown since the last call.
  Indices Drain() {
    EXPECT_TRUE(Eventually([&] { return FrameCount() == 0; }));
    const Indices shown = shown_.All();
    shown_.Clear();
    return shown;
  }

  ClientHandle play_ = 0;
  sim::Journal<std::size_t> shown_;

 private:
  static void CLIENT_CALL OnDisplay(const TalvirDisplay* display, void* user) {
    static_cast<Play*>(user)->shown_.Add(IndexOf(display->stamp));
  }
};

}  // namespace test
