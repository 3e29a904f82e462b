#include "support/talvir/video/view.h"

#include <span>
#include <utility>

#include "core/os/file.h"
#include "support/talvir/os/canvas.h"
#include "support/talvir/video/video_decoder.h"

namespace talvir {
namespace {

template <class Function>
void Set(core::HostCallback<Function>& callBack, ClientValue user, ClientValue function) {
  callBack.Set(reinterpret_cast<void*>(user), reinterpret_cast<Function>(function));
}

bool WriteWholeFile(const char* path, core::Bytes bytes) {
  os::File file = os::File::OpenToUpdate(path);
  return file && file.WriteAt(0, bytes) && file.Resize(bytes.size());
}

}  // namespace

void View::SetWindow(void* window) {
  const core::CAutoLock lock(windowLock_);
  window_ = window;
}

void View::SetDecodeCallBack(ClientValue user, ClientValue function) {
  Set(onDecode_, user, function);
}

void View::SetDisplayCallBack(ClientValue user, ClientValue function) {
  Set(onDisplay_, user, function);
}

void View::SetUserDataCallBack(ClientValue user, ClientValue function) {
  Set(onUserData_, user, function);
}

int View::Capture(const char* path, ImageType type) {
  PacketPtr image;
  {
    const core::CAutoLock lock(pictureLock_);
    if (!picture_) return TALVIR_ERR_STATE;
    image = EncodeImage(*picture_, type);
  }
  if (!image) return TALVIR_ERR_RESOURCE;
  return WriteWholeFile(path, BytesOf(image->data, image->size)) ? TALVIR_OK : TALVIR_ERR_FILE;
}

const AVFrame& View::Keep(FramePtr picture) {
  const core::CAutoLock lock(pictureLock_);
  picture_ = std::move(picture);
  return *picture_;
}

void View::Announce(const AVFrame& picture) {
  for (const AVFrameSideData* extra : std::span(picture.side_data, picture.nb_side_data)) {
    if (extra->type != AV_FRAME_DATA_SEI_UNREGISTERED) continue;
    onUserData_.Call(extra->data, static_cast<std::uint32_t>(extra->size));
  }

  PictureFormat format = FormatOf(picture);
  format.pixels = AV_PIX_FMT_YUV420P;
  const AVFrame& yuv = toYuv_.Convert(picture, format);
  const TalvirPicture decoded{StampOf(picture),
                              yuv.width,
                              yuv.height,
                              {yuv.data[0], yuv.data[1], yuv.data[2]},
                              {yuv.linesize[0], yuv.linesize[1], yuv.linesize[2]}};
  onDecode_.Call(&decoded);
}

void View::Draw() {
  const core::CAutoLock lock(windowLock_);
  if (!picture_ || !window_) return;

  TalvirDisplay display{StampOf(*picture_), picture_->width, picture_->height};
  const Canvas canvas(window_);
  if (canvas.dc()) {
    const AVFrame& pixels =
        toScreen_.Convert(*picture_, {canvas.width(), canvas.height(), AV_PIX_FMT_BGRA});
    canvas.Draw(pixels.data[0], pixels.linesize[0]);
    display = {display.stamp, canvas.width(), canvas.height(), canvas.dc()};
  }
  onDisplay_.Call(&display);
}

}  // namespace talvir
