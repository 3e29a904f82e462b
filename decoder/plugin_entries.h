#pragma once

#include "talvir.h"

// The plug-in's entries, each without the "TALVIR_" in front of its name.
// clang-format off
#define DECODER_PLUGIN_ENTRIES(X) \
  X(Initialize) X(UnInitialize) X(GetFileHeadLength) X(SetDDrawParam) X(IFrameToBMP) \
  X(OpenPlayHandle) X(ClosePlayHandle) X(SetPlayWnd) X(AdjustedWndRect) X(OpenStream) \
  X(SetStreamMode) X(SetStreamAttr) X(InputStreamData) X(InputFrameData) X(CloseStream) \
  X(GetVideoFrameNum) X(GetSourceBufferRemain) X(ResetStream) X(SearchFrame) X(SetDelayTime) \
  X(OpenFile) X(CloseFile) X(GetFileInfo) X(Play) X(Stop) X(Pause) X(OneByOne) X(SetPlayRate) \
  X(GetPlayTime) X(SetPlayTime) X(SetEndCallBack) X(PlaySound) X(StopSound) X(SetVolume) \
  X(SetDecCallBack) X(SetUsrDataBack) X(SetDisplayCallBack) X(CaptureBMP) X(CaptureJPEG) \
  X(FlashWnd) X(SetPlayIFrame) X(GetPlayStamp) X(OpenWriter) X(SetFileHead) X(WriteFrame) \
  X(CloseWriter) X(OpenReader) X(ReadTimeOffset) X(ReadFileInfo) X(CloseReader) \
  X(OpenAudioCapture) X(CloseAudioCapture) X(OpenAudioEncoder) X(AudioEncoderHead) \
  X(AudioEncoderFrame) X(CloseAudioEncoder) X(OpenAudioPlayer) X(SetAudioVolume) \
  X(InputAudioHead) X(InputAudioData) X(SetAudioMode) X(PlayAudioSound) X(ResetAudioPlayer) \
  X(CloseAudioPlayer)
// clang-format on

namespace decoder {

// An entry is null while no plug-in is loaded, and when the plug-in does not have it.
struct PluginEntries {
#define DECODER_DECLARE_ENTRY(name) decltype(&TALVIR_##name) name = nullptr;
  DECODER_PLUGIN_ENTRIES(DECODER_DECLARE_ENTRY)
#undef DECODER_DECLARE_ENTRY
};

}  // namespace decoder
