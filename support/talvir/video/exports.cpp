#include "support/talvir/handles.h"
#include "support/talvir/video/player.h"
#include "talvir.h"

using namespace talvir;

int CLIENT_CALL TALVIR_OpenPlayHandle(ClientHandle* play) {
  return Open(play, [] { return std::make_shared<Player>(); });
}

int CLIENT_CALL TALVIR_ClosePlayHandle(ClientHandle play) { return Close<Player>(play); }

int CLIENT_CALL TALVIR_OpenStream(ClientHandle play, ClientValue /*head*/,
                                  ClientValue /*headLength*/, ClientValue queueSize) {
  return With<Player>(play, [&](Player& player) { return player.OpenStream(queueSize); });
}

int CLIENT_CALL TALVIR_SetPlayWnd(ClientHandle play, void* window) {
  return With<Player>(play, [&](Player& player) { player.SetWindow(window); });
}

int CLIENT_CALL TALVIR_AdjustedWndRect(ClientHandle play) {
  return With<Player>(play, [](Player& player) { player.Redraw(); });
}

int CLIENT_CALL TALVIR_SetStreamMode(ClientHandle play, int mode) {
  return With<Player>(play, [&](Player& player) { return player.SetStreamMode(mode); });
}

int CLIENT_CALL TALVIR_SetDelayTime(ClientHandle play, ClientValue delay, ClientValue lateLimit) {
  return With<Player>(play, [&](Player& player) { return player.SetDelayTime(delay, lateLimit); });
}

int CLIENT_CALL TALVIR_InputFrameData(ClientHandle play, const void* data, int length,
                                      uint32_t frameType, uint32_t stampLow, uint32_t stampHigh) {
  if (!data || length < 0) return TALVIR_ERR_ARGUMENT;
  const std::uint64_t stamp = std::uint64_t{stampHigh} << 32 | stampLow;
  return With<Player>(play, [&](Player& player) {
    return player.InputFrame(BytesOf(data, length), frameType, stamp);
  });
}

int CLIENT_CALL TALVIR_ResetStream(ClientHandle play) {
  return With<Player>(play, [](Player& player) { player.ResetStream(); });
}

int CLIENT_CALL TALVIR_GetVideoFrameNum(ClientHandle play, int* count) {
  if (!count) return TALVIR_ERR_ARGUMENT;
  return With<Player>(play, [&](Player& player) { *count = player.GetVideoFrameNum(); });
}

int CLIENT_CALL TALVIR_GetPlayStamp(ClientHandle play, uint64_t* stamp) {
  if (!stamp) return TALVIR_ERR_ARGUMENT;
  return With<Player>(play, [&](Player& player) { *stamp = player.GetPlayStamp(); });
}

int CLIENT_CALL TALVIR_Pause(ClientHandle play, int pause) {
  return With<Player>(play, [&](Player& player) { player.Pause(pause != 0); });
}

int CLIENT_CALL TALVIR_SetPlayIFrame(ClientHandle play, int iframeOnly) {
  return With<Player>(play, [&](Player& player) { player.SetKeyFramesOnly(iframeOnly != 0); });
}

int CLIENT_CALL TALVIR_PlaySound(ClientHandle play) {
  return With<Player>(play, [](Player& player) { return player.speaker().Turn(true); });
}

int CLIENT_CALL TALVIR_StopSound(ClientHandle play) {
  return With<Player>(play, [](Player& player) { return player.speaker().Turn(false); });
}

int CLIENT_CALL TALVIR_SetVolume(ClientHandle play, int volume) {
  return With<Player>(play, [&](Player& player) { player.speaker().SetVolume(volume); });
}

int CLIENT_CALL TALVIR_CaptureBMP(ClientHandle play, const char* path) {
  if (!path) return TALVIR_ERR_ARGUMENT;
  return With<Player>(play,
                      [&](Player& player) { return player.view().Capture(path, ImageType::kBmp); });
}

int CLIENT_CALL TALVIR_CaptureJPEG(ClientHandle play, const char* path) {
  if (!path) return TALVIR_ERR_ARGUMENT;
  return With<Player>(
      play, [&](Player& player) { return player.view().Capture(path, ImageType::kJpeg); });
}

int CLIENT_CALL TALVIR_SetDecCallBack(ClientHandle play, ClientValue user, ClientValue function) {
  return With<Player>(play,
                      [&](Player& player) { player.view().SetDecodeCallBack(user, function); });
}

int CLIENT_CALL TALVIR_SetDisplayCallBack(ClientHandle play, ClientValue user,
                                          ClientValue function) {
  return With<Player>(play,
                      [&](Player& player) { player.view().SetDisplayCallBack(user, function); });
}

int CLIENT_CALL TALVIR_SetUsrDataBack(ClientHandle play, ClientValue user, ClientValue function) {
  return With<Player>(play,
                      [&](Player& player) { player.view().SetUserDataCallBack(user, function); });
}
