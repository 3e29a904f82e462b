#include "decoder/adapters.h"
#include "decoder/handles.h"
#include "duven.h"

using namespace decoder;

int CLIENT_CALL DUVEN_OpenPlayHandle(ClientHandle decoder, ClientHandle* play) {
  return Open(decoder, &Entry::OpenPlayHandle, play);
}

int CLIENT_CALL DUVEN_ClosePlayHandle(ClientHandle play) {
  return Close(play, &Entry::ClosePlayHandle);
}

int CLIENT_CALL DUVEN_OpenStream(ClientHandle play, ClientValue head, ClientValue headLength,
                                 ClientValue queueSize) {
  return Forward(play, &Entry::OpenStream, head, headLength, queueSize);
}

int CLIENT_CALL DUVEN_CloseStream(ClientHandle play) { return Forward(play, &Entry::CloseStream); }

int CLIENT_CALL DUVEN_SetStreamMode(ClientHandle play, int mode) {
  return Forward(play, &Entry::SetStreamMode, mode);
}

int CLIENT_CALL DUVEN_SetStreamAttr(ClientHandle play, ClientValue a, ClientValue b) {
  return Forward(play, &Entry::SetStreamAttr, a, b);
}

int CLIENT_CALL DUVEN_SetDelayTime(ClientHandle play, ClientValue delay, ClientValue lateLimit) {
  return Forward(play, &Entry::SetDelayTime, delay, lateLimit);
}

int CLIENT_CALL DUVEN_InputStreamData(ClientHandle play, const void* data, int length) {
  return Forward(play, &Entry::InputStreamData, data, length);
}

int CLIENT_CALL DUVEN_InputFrameData(ClientHandle play, const void* data, int length,
                                     uint32_t frameType, uint32_t stampLow, uint32_t stampHigh) {
  return Forward(play, &Entry::InputFrameData, data, length, frameType, stampLow, stampHigh);
}

int CLIENT_CALL DUVEN_GetVideoFrameNum(ClientHandle play, int* count) {
  return Forward(play, &Entry::GetVideoFrameNum, count);
}

int CLIENT_CALL DUVEN_GetSourceBufferRemain(ClientHandle play, int* remain) {
  return Forward(play, &Entry::GetSourceBufferRemain, remain);
}

int CLIENT_CALL DUVEN_ResetStream(ClientHandle play) { return Forward(play, &Entry::ResetStream); }

int CLIENT_CALL DUVEN_SearchFrame(ClientHandle play, ClientValue a, ClientValue b, ClientValue c,
                                  uint32_t answer[3]) {
  return play && answer ? SearchFrame(*RecordOf(play), a, b, c, answer) : CLIENT_FAILED;
}

int CLIENT_CALL DUVEN_OpenFile(ClientHandle play, const char* path) {
  return Forward(play, &Entry::OpenFile, path);
}

int CLIENT_CALL DUVEN_CloseFile(ClientHandle play) { return Forward(play, &Entry::CloseFile); }

int CLIENT_CALL DUVEN_GetFileInfo(ClientHandle play, DuvenFileInfo* info) {
  return play && info ? GetFileInfo(*RecordOf(play), *info) : CLIENT_FAILED;
}

int CLIENT_CALL DUVEN_Play(ClientHandle play) { return Forward(play, &Entry::Play); }

int CLIENT_CALL DUVEN_Stop(ClientHandle play) { return Forward(play, &Entry::Stop); }

int CLIENT_CALL DUVEN_Pause(ClientHandle play, int pause) {
  return Forward(play, &Entry::Pause, pause);
}

int CLIENT_CALL DUVEN_OneByOne(ClientHandle play) { return Forward(play, &Entry::OneByOne); }

int CLIENT_CALL DUVEN_SetPlayRate(ClientHandle play, int rate) {
  return Forward(play, &Entry::SetPlayRate, rate);
}

int CLIENT_CALL DUVEN_SetPlayIFrame(ClientHandle play, int iframeOnly) {
  return Forward(play, &Entry::SetPlayIFrame, iframeOnly);
}

int CLIENT_CALL DUVEN_GetPlayTime(ClientHandle play, void* time) {
  return Forward(play, &Entry::GetPlayTime, time);
}

int CLIENT_CALL DUVEN_SetPlayTime(ClientHandle play, int32_t time) {
  return Forward(play, &Entry::SetPlayTime, time);
}

int CLIENT_CALL DUVEN_GetPlayStamp(ClientHandle play, uint64_t* stamp) {
  return Forward(play, &Entry::GetPlayStamp, stamp);
}

int CLIENT_CALL DUVEN_SetPlayWnd(ClientHandle play, void* window) {
  return Forward(play, &Entry::SetPlayWnd, window);
}

int CLIENT_CALL DUVEN_AdjustedWndRect(ClientHandle play) {
  return Forward(play, &Entry::AdjustedWndRect);
}

int CLIENT_CALL DUVEN_FlashWnd(ClientHandle play) { return Forward(play, &Entry::FlashWnd); }

int CLIENT_CALL DUVEN_CaptureBMP(ClientHandle play, const char* path) {
  return Forward(play, &Entry::CaptureBMP, path);
}

int CLIENT_CALL DUVEN_CaptureJPEG(ClientHandle play, const char* path) {
  return Forward(play, &Entry::CaptureJPEG, path);
}

int CLIENT_CALL DUVEN_IFrameToBMP(ClientHandle play, ClientValue a, ClientValue b, ClientValue c) {
  return play ? RecordOf(play)->decoder->Call(&Entry::IFrameToBMP, a, b, c) : CLIENT_FAILED;
}

int CLIENT_CALL DUVEN_PlaySound(ClientHandle play) { return Forward(play, &Entry::PlaySound); }

int CLIENT_CALL DUVEN_StopSound(ClientHandle play) { return Forward(play, &Entry::StopSound); }

int CLIENT_CALL DUVEN_SetVolume(ClientHandle play, int volume) {
  return Forward(play, &Entry::SetVolume, volume);
}

int CLIENT_CALL DUVEN_SetDecCallBack(ClientHandle play, ClientValue user, ClientValue function) {
  return Forward(play, &Entry::SetDecCallBack, user, function);
}

int CLIENT_CALL DUVEN_SetDisplayCallBack(ClientHandle play, ClientValue user,
                                         ClientValue function) {
  return Forward(play, &Entry::SetDisplayCallBack, user, function);
}

int CLIENT_CALL DUVEN_SetUsrDataBack(ClientHandle play, ClientValue user, ClientValue function) {
  return Forward(play, &Entry::SetUsrDataBack, user, function);
}

int CLIENT_CALL DUVEN_SetEndCallBack(ClientHandle play, ClientValue a, ClientValue b) {
  return Forward(play, &Entry::SetEndCallBack, a, b);
}
