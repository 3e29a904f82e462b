#pragma once

#include <algorithm>
#include <utility>

#include "sim/services/recordings.h"
#include "tests/media/media_fixture.h"

namespace test {

// An open playback, and a data server that accepts it and sends what the test says.
class PlaybackTest : public MediaTest {
 protected:
  using Link = std::shared_ptr<sim::Connection>;

  static inline void* const kWindow = reinterpret_cast<void*>(0x1234);
  static inline const sim::Bytes kInfo = sim::FileInfoFrameBytes();
  static inline const sim::Bytes kEnd = sim::FrameBytes(sim::kEndFrame);

  PlaybackTest() {
    platform.data.AnswerRequest(sim::kPlaybackStream, 0);
    STRAVO_PBOpenPlayBack(&playback);
    STRAVO_PBSetPlayMsgCallBack(playback, &messages, CodeMessages::Record);
  }
  ~PlaybackTest() override { Close(); }

  void Close() { STRAVO_PBClosePlayback(std::exchange(playback, 0)); }

  int Start(std::uint32_t position = 0, void* window = kWindow) {
    return STRAVO_PBStartPlayback(playback, &file, 21, position, 22, 0, window);
  }

  // The connection of the next stream request, which has to ask for this position.
  Link AwaitStream(std::uint32_t position) {
    const auto request = platform.data.AwaitRequest(sim::kPlaybackStream, streams++);
    EXPECT_EQ(sim::U32At(request.packet.body, 52), position);
    // Frames must not overtake the answer.
    EXPECT_TRUE(Eventually([&] { return Count(-5) >= streams; }));
    return request.connection;
  }

  // Pictures 40 ms apart, from one position up to another, with a key frame at each full second.
  // Each holds its own position.
  static sim::Bytes Frames(std::uint32_t from, std::uint32_t last) {
    sim::Bytes frames;
    for (std::uint32_t at = from; at <= last; at += 40) {
      sim::Append(frames, sim::MediaFrameBytes(at % 1000 == 0 ? 0x63643000 : 0x63643100,
                                               sim::StampAt(at), sim::U32(at)));
    }
    return frames;
  }

  std::uint32_t PlayTime() const { return Ask(STRAVO_PBGetPlayTime); }
  std::uint32_t DownTime() const { return Ask(STRAVO_PBGetDownTime); }
  bool AwaitDownTime(std::uint32_t position) const {
    return Eventually([&] { return DownTime() == position; });
  }

  std::size_t Count(int code) const { return std::ranges::count(messages.All(), code); }
  bool AwaitCode(int code, std::size_t count = 1) const {
    return Eventually([&] { return Count(code) >= count; });
  }

  SrchFileRecord file = {"/rec/1.264", 2013, 8, 6, 11, 12, "BUS12", 13, 14, 15, 16, 17};
  ClientHandle playback = 0;
  std::size_t streams = 0;

 private:
  std::uint32_t Ask(decltype(&STRAVO_PBGetPlayTime) get) const {
    std::uint32_t position = UINT32_MAX;
    EXPECT_EQ(get(playback, &position), 0);
    return position;
  }
};

}  // namespace test
