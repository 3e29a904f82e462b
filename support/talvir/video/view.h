#pragma once

#include "core/sync/crit_section.h"
#include "core/sync/host_callback.h"
#include "support/talvir/video/picture.h"
#include "talvir.h"

namespace talvir {

// Where a play handle's pictures go: the window, the callbacks, and captured files.
// Any thread may call the setters and Capture; the rest is for the play handle's own thread.
class View {
 public:
  // These wait for a drawing or a callback that is under way on another thread.
  void SetWindow(void* window);
  void SetDecodeCallBack(ClientValue user, ClientValue function);
  void SetDisplayCallBack(ClientValue user, ClientValue function);
  void SetUserDataCallBack(ClientValue user, ClientValue function);

  int Capture(const char* path, ImageType type);

  // Makes `picture` the one that is drawn and captured from now on, and gives it back.
  const AVFrame& Keep(FramePtr picture);

  // Runs the user-data and decode callbacks.
  void Announce(const AVFrame& picture);

  // Draws the picture kept, if any, and runs the display callback.
  void Draw();

 private:
  core::CCritSection windowLock_;  // held while drawing
  void* window_ = nullptr;
  core::HostCallback<TalvirDecodeCallBack> onDecode_;
  core::HostCallback<TalvirDisplayCallBack> onDisplay_;
  core::HostCallback<TalvirUserDataCallBack> onUserData_;
  PictureConverter toYuv_;
  PictureConverter toScreen_;

  core::CCritSection pictureLock_;  // the one thread that changes the picture reads it without
  FramePtr picture_;
};

}  // namespace talvir
