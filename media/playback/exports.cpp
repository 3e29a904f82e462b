#include "core/library/exports.h"

#include "media/playback/playback.h"
#include "stravo/playback.h"

using core::CallObject;
using media::CPlayback;

namespace {

int GetPosition(ClientHandle playback, std::uint32_t (CPlayback::*get)(), std::uint32_t* position) {
  if (!position) return CLIENT_FAILED;
  return core::WithObject<CPlayback>(playback,
                                     [&](CPlayback& object) { *position = (object.*get)(); });
}

}  // namespace

int CLIENT_CALL STRAVO_PBOpenPlayBack(ClientHandle* playback) {
  return core::OpenObject<CPlayback>(playback);
}

int CLIENT_CALL STRAVO_PBStartPlayback(ClientHandle playback, const SrchFileRecord* file,
                                       uint32_t playParam1, uint32_t startPosition,
                                       uint32_t playParam2, int iframeOnly, void* window) {
  if (!file) return CLIENT_FAILED;
  const media::PlaybackOptions options{playParam1, startPosition, playParam2, iframeOnly};
  return CallObject(playback, &CPlayback::StartPlayback, *file, options, window);
}

int CLIENT_CALL STRAVO_PBStopPlayback(ClientHandle playback) {
  return CallObject(playback, &CPlayback::Stop);
}

int CLIENT_CALL STRAVO_PBPause(ClientHandle playback, int pause) {
  return CallObject(playback, &CPlayback::Pause, pause);
}

int CLIENT_CALL STRAVO_PBSetPlayTime(ClientHandle playback, uint32_t position) {
  return CallObject(playback, &CPlayback::SetPlayTime, position);
}

int CLIENT_CALL STRAVO_PBSetPlayIFrame(ClientHandle playback, int iframeOnly) {
  return CallObject(playback, &CPlayback::SetPlayIFrame, iframeOnly);
}

int CLIENT_CALL STRAVO_PBGetPlayTime(ClientHandle playback, uint32_t* position) {
  return GetPosition(playback, &CPlayback::GetPlayTime, position);
}

int CLIENT_CALL STRAVO_PBGetDownTime(ClientHandle playback, uint32_t* position) {
  return GetPosition(playback, &CPlayback::GetDownTime, position);
}

int CLIENT_CALL STRAVO_PBPlaySound(ClientHandle playback, int on) {
  return CallObject(playback, &CPlayback::SwitchSound, on);
}

int CLIENT_CALL STRAVO_PBSetVolume(ClientHandle playback, int volume) {
  return CallObject(playback, &CPlayback::SetVolume, volume);
}

int CLIENT_CALL STRAVO_PBCaptureBMP(ClientHandle playback, const char* path) {
  return CallObject(playback, &CPlayback::CaptureBMP, path);
}
