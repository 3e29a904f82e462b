#include "core/library/exports.h"
#include "media/live/real_play.h"
#include "stravo/live.h"

using media::CIORealPlay;
using media::LiveView;

namespace {

template <class Method, class... Arguments>
int CallView(ClientHandle handle, Method method, Arguments... arguments) {
  return core::WithObject<CIORealPlay>(
      handle, [&](CIORealPlay& object) { return (object.view().*method)(arguments...); });
}

// Without a view the function gets a null handle, which libduven refuses.
template <class Function, class... Arguments>
int CallDecoder(ClientHandle handle, Function function, Arguments... arguments) {
  return core::WithObject<CIORealPlay>(handle, [&](CIORealPlay& object) {
    return object.view().play().Use(function, arguments...);
  });
}

int CheckView(ClientHandle handle) {
  return CallDecoder(handle, [](ClientHandle play) { return play != 0; });
}

}  // namespace

int CLIENT_CALL STRAVO_OpenRealPlay(const char* deviceId, int channel, int streamType, ClientValue,
                                    ClientValue, ClientHandle* handle) {
  return core::OpenObject<CIORealPlay>(handle, core::BoundedText(deviceId, sizeof(core::DeviceId)),
                                       channel, streamType);
}

int CLIENT_CALL STRAVO_StartRealPlay(ClientHandle handle, void* window) {
  return core::CallObject(handle, &CIORealPlay::StartRealPlay, window);
}

int CLIENT_CALL STRAVO_StopRealPlay(ClientHandle handle) {
  return core::WithObject<CIORealPlay>(handle, [](CIORealPlay& object) { return object.Stop(); });
}

int CLIENT_CALL STRAVO_PtzCtrl(ClientHandle handle, int a, int b, int c) {
  return core::CallObject(handle, &CIORealPlay::PtzCtrl, CIORealPlay::PtzCmd{a, b, c});
}

int CLIENT_CALL STRAVO_PlaySound(ClientHandle handle, int on) {
  return core::CallObject(handle, &CIORealPlay::PlaySound, on != 0);
}

int CLIENT_CALL STRAVO_StartView(ClientHandle handle, void* window) {
  return CallView(handle, &LiveView::StartView, window);
}

int CLIENT_CALL STRAVO_StopView(ClientHandle handle) {
  return CallView(handle, &LiveView::StopView);
}

int CLIENT_CALL STRAVO_SetRealDecCallBack(ClientHandle handle, ClientValue user,
                                          ClientValue function) {
  return CallView(handle, &LiveView::SetDecCallBack, LiveView::CallBackPair{user, function});
}

int CLIENT_CALL STRAVO_SetRealDisplayCallBack(ClientHandle handle, ClientValue user,
                                              ClientValue function) {
  return CallView(handle, &LiveView::SetDisplayCallBack, LiveView::CallBackPair{user, function});
}

int CLIENT_CALL STRAVO_SetRealDecUsrDataCallBack(ClientHandle handle, ClientValue user,
                                                 ClientValue function) {
  return CallView(handle, &LiveView::SetUsrDataCallBack, LiveView::CallBackPair{user, function});
}

int CLIENT_CALL STRAVO_SetStreamMode(ClientHandle handle, int mode) {
  return CallDecoder(handle, DUVEN_SetStreamMode, mode);
}

int CLIENT_CALL STRAVO_SetDelayTime(ClientHandle handle, ClientValue delay, ClientValue lateLimit) {
  return CallDecoder(handle, DUVEN_SetDelayTime, delay, lateLimit);
}

int CLIENT_CALL STRAVO_CaptureBMP(ClientHandle handle, const char* path) {
  return CallDecoder(handle, DUVEN_CaptureBMP, path);
}

int CLIENT_CALL STRAVO_CaptureJPEG(ClientHandle handle, const char* path) {
  return CallDecoder(handle, DUVEN_CaptureJPEG, path);
}

int CLIENT_CALL STRAVO_AdjustedWndRect(ClientHandle handle) {
  return CallDecoder(handle, [](ClientHandle play) { DUVEN_AdjustedWndRect(play); });
}

int CLIENT_CALL STRAVO_SetVolume(ClientHandle handle, int volume) {
  return CallDecoder(handle, [&](ClientHandle play) {
    DUVEN_SetVolume(play, volume);
    return play != 0;
  });
}

int CLIENT_CALL STRAVO_StartRecord(ClientHandle, const char*) { return CLIENT_FAILED; }
int CLIENT_CALL STRAVO_StopRecord(ClientHandle) { return CLIENT_FAILED; }

#define EXPORT_VIEW_CHECK(name) \
  int CLIENT_CALL name(ClientHandle handle, ClientValue, ClientValue) { return CheckView(handle); }

EXPORT_VIEW_CHECK(STRAVO_GetDivPlay)
EXPORT_VIEW_CHECK(STRAVO_GetDivRect)
EXPORT_VIEW_CHECK(STRAVO_SetDivHwnd)
EXPORT_VIEW_CHECK(STRAVO_SetDivPlay)
EXPORT_VIEW_CHECK(STRAVO_SetDivRect)
