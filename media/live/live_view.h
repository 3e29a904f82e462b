#pragma once

#include <mutex>

#include "duven.h"
#include "media/object/decoder_handle.h"
#include "media/rtsp/frame_assembler.h"

namespace media {

// The window of a live video: its play handle, while there is one, and the host's callbacks for the
// plug-in. Any thread may use it, except that the plug-in's may not open or close it.
class LiveView {
 public:
  // Two values for the plug-in.
  struct CallBackPair {
    ClientValue user = 0;
    ClientValue function = 0;

    bool operator==(const CallBackPair&) const = default;
  };

  // A null window changes nothing.
  void StartView(void* window);
  void StopView();

  // Takes effect with the next window; the other two at once.
  void SetDecCallBack(CallBackPair pair);
  void SetDisplayCallBack(CallBackPair pair);
  void SetUsrDataCallBack(CallBackPair pair);

  // These two need the object's network lock.
  void InputFrame(const MediaFrame& frame);
  void WaitForKeyFrame() { keyWait_ = true; }

  DecoderHandle& play() { return play_; }

 private:
  struct CallBackPairs {
    CallBackPair decode;
    CallBackPair display;
    CallBackPair userData;

    bool operator==(const CallBackPairs&) const = default;
  };

  bool TryToAdopt(ClientHandle play);
  void Store(CallBackPair& place, CallBackPair pair);

  std::mutex changeLock_;  // held while a window is opened or closed
  std::mutex pairLock_;    // taken after it
  CallBackPairs pairs_;
  bool keyWait_ = true;
  DecoderHandle play_{DUVEN_ClosePlayHandle};
};

}  // namespace media
