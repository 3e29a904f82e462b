#pragma once

#include <atomic>
#include <deque>
#include <mutex>

#include "media/live/live_view.h"
#include "media/object/io_base.h"

namespace media {

// The live video of one channel of a device. Each frame goes to the view and to the host's data
// callback; the step passes the host's wishes for sound and camera moves on to the device.
class CIORealPlay final : public CIOBase {
 public:
  // Three values that only the device understands.
  struct PtzCmd {
    int a;
    int b;
    int c;
  };

  CIORealPlay(std::string_view deviceId, int channel, int streamType);

  bool StartRealPlay(void* window);
  void OnClose() override;

  void PlaySound(bool on);
  // False while no stream runs.
  bool PtzCtrl(PtzCmd command);

  LiveView& view() { return view_; }

 private:
  std::shared_ptr<CSessMedia> CreateSession() override;
  void OnStop() override { view_.StopView(); }
  void OnStreamStart() override;
  void OnStreaming() override;
  void OnRecvFrame(const MediaFrame& frame);

  void SendOpenAudio();
  void SendPtzCmd();
  void SendSetParam(const std::string& name, const std::string& value);

  LiveView view_;
  std::atomic<bool> sound_ = false;
  std::atomic<bool> openAudioSent_ = false;
  std::mutex ptzLock_;
  std::deque<PtzCmd> ptzQueue_;
};

}  // namespace media
