#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sim/services/live_video.h"
#include "sim/services/rtp.h"
#include "tests/harness/pictures.h"
#include "tests/media/media_fixture.h"

namespace test {

struct LiveFrame {
  sim::Bytes bytes;
  std::uint32_t type;
  std::uint64_t stamp;
};

// One live-video object and a media server, which answers RTSP and sends nothing else until told.
class LiveTest : public MediaTest {
 protected:
  using Texts = std::vector<std::string>;

  static constexpr std::size_t kHandshakeRequests = 5;

  LiveTest() {
    Serve({.passes = 1});
    Open("CAR1", 2, 1);
  }
  ~LiveTest() override {
    Close();
    platform.Stop();
  }

  template <class T>
  static ClientValue Value(T* pointer) {
    return reinterpret_cast<ClientValue>(pointer);
  }

  // The plug-in decodes for any value but null.
  void* Window() { return this; }

  void Serve(sim::LiveVideo video) {
    video.onRequest = [this](const sim::RtspRequest& request) { requests.Add(request); };
    sim::ServeLiveVideo(platform, std::move(video));
  }

  // In place of Serve: `answer` gives what the server sends after each request.
  void Script(std::function<sim::Bytes(const sim::RtspRequest&)> answer) {
    platform.media.OnOtherProtocol([this, answer](sim::Connection& connection) {
      while (const auto request = sim::ReadRtspRequest(connection)) {
        requests.Add(*request);
        connection.Send(answer(*request));
      }
    });
  }

  void Open(const char* deviceId, int channel, int streamType) {
    Close();
    EXPECT_EQ(STRAVO_OpenRealPlay(deviceId, channel, streamType, 0, 0, &live), 0);
    EXPECT_EQ(STRAVO_SetRealMsgCallBack(live, &messages, CodeMessages::Record), 0);
    EXPECT_EQ(STRAVO_SetRealDataCallBack(live, &frames, RecordFrame), 0);
  }

  void Close() { EXPECT_EQ(STRAVO_CloseRealPlay(std::exchange(live, 0)), 0); }

  // Starts the object, and gives the server's end of its connection once the stream runs.
  std::shared_ptr<sim::Connection> Play(void* window = nullptr) {
    messages.Clear();
    EXPECT_EQ(STRAVO_StartRealPlay(live, window), 0);
    EXPECT_EQ(messages.Await(1), Codes{0});
    return platform.media.connections().Await(1).back();
  }

  // The values of a field in the requests that have it, once there are so many.
  Texts AwaitFields(const std::string& name, std::size_t count) const {
    Texts values;
    requests.AwaitUntil([&](const std::vector<sim::RtspRequest>& all) {
      values.clear();
      for (const auto& request : all) {
        if (!request.Field(name).empty()) values.push_back(request.Field(name));
      }
      return values.size() >= count;
    });
    return values;
  }

  // Tiny stand-ins, where nothing is decoded. A key frame is handed on when the next frame comes.
  sim::Bytes KeyFrame() {
    return track.Encode({{.payload = {0x67, 1}}, {.payload = {0x68, 2}}, {{0x65, 3}, true}},
                        ++stamp);
  }
  sim::Bytes PlainFrame() { return track.Encode({sim::RtpPacket{{0x41, 4}, true}}, ++stamp); }

  ClientHandle live = 0;
  sim::Journal<LiveFrame> frames;
  sim::Journal<sim::RtspRequest> requests;
  sim::RtpTrack track;
  std::uint64_t stamp = 0;  // of the last stand-in

 private:
  static void CLIENT_CALL RecordFrame(const std::uint8_t* data, std::uint32_t length,
                                      std::uint32_t type, std::uint32_t low, std::uint32_t high,
                                      void* user) {
    static_cast<sim::Journal<LiveFrame>*>(user)->Add(
        {{data, data + length}, type, std::uint64_t{high} << 32 | low});
  }
};

}  // namespace test
