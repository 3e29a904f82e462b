#pragma once

#include <cstdint>

#include "core/os/event.h"
#include "core/sync/crit_section.h"
#include "core/sync/work_thread.h"
#include "support/talvir/audio/speaker.h"
#include "support/talvir/handles.h"
#include "support/talvir/video/frame_queue.h"
#include "support/talvir/video/video_decoder.h"
#include "support/talvir/video/view.h"

namespace talvir {

// A play handle. It owns the queue, which any thread fills and steers, and the thread that takes
// the frames out, decodes them, and hands them to the view and the speaker.
class Player final : public Object {
 public:
  Player();
  ~Player() override { Stop(); }

  void Stop() override;

  int OpenStream(std::size_t queueSize);
  int InputFrame(core::Bytes frame, std::uint32_t frameType, std::uint64_t stamp);
  void ResetStream();

  int SetStreamMode(int mode);
  int SetDelayTime(ClientValue delay, ClientValue lateLimit);
  void SetWindow(void* window);
  void SetKeyFramesOnly(bool on);
  void Pause(bool pause);
  void Redraw();

  int GetVideoFrameNum();
  std::uint64_t GetPlayStamp();

  View& view() { return view_; }
  Speaker& speaker() { return speaker_; }

 private:
  void Change(auto change);
  void Run();
  void Play(const DueFrame& due);
  const AVFrame* Keep(FramePtr picture);

  core::CCritSection lock_;  // guards the five below; never held while decoding or calling back
  FrameQueue queue_;
  bool showing_ = false;  // a video frame has left the queue, and no reset has come since
  bool redraw_ = false;
  bool stopping_ = false;
  std::uint64_t playStamp_ = 0;

  VideoDecoder decoder_;
  View view_;
  Speaker speaker_;
  os::Event changed_;
  core::CWorkThread thread_;
};

}  // namespace talvir
