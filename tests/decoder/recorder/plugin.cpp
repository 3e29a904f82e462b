// A player plug-in with all 64 entries, which hands every call to a hook in the test program.
// It states their arguments on its own, not through talvir.h: on 32-bit Windows an entry pops as
// many as it believes in, so a caller that differs loses its stack.
#include <atomic>
#include <cstdint>
#include <initializer_list>

#include "tests/decoder/recorder/plugin_hook.h"

namespace {

using N = std::uint32_t;  // a number
using W = ClientValue;    // a handle, an address, or a value that may be one

constexpr int kNoHook = -100;
std::atomic<PluginHook> currentHook;

int Report(const char* entry, std::initializer_list<ClientValue> arguments) {
  const PluginHook hook = currentHook;
  return hook ? hook(entry, arguments.begin(), arguments.size()) : kNoHook;
}

}  // namespace

PluginHook CLIENT_CALL TALVIR_SetHook(PluginHook hook) { return currentHook.exchange(hook); }

// clang-format off
#define ENTRY(name, parameters, ...) \
  extern "C" int CLIENT_CALL TALVIR_##name parameters { return Report(#name, {__VA_ARGS__}); }
#define ENTRY0(name) ENTRY(name, ())
#define ENTRY1(name, A) ENTRY(name, (A a), a)
#define ENTRY2(name, A, B) ENTRY(name, (A a, B b), a, b)
#define ENTRY3(name, A, B, C) ENTRY(name, (A a, B b, C c), a, b, c)
#define ENTRY4(name, A, B, C, D) ENTRY(name, (A a, B b, C c, D d), a, b, c, d)
#define ENTRY5(name, A, B, C, D, E) ENTRY(name, (A a, B b, C c, D d, E e), a, b, c, d, e)
#define ENTRY6(name, A, B, C, D, E, F) ENTRY(name, (A a, B b, C c, D d, E e, F f), a, b, c, d, e, f)

ENTRY0(UnInitialize)
ENTRY1(OpenPlayHandle, W)
ENTRY1(ClosePlayHandle, W)
ENTRY4(OpenStream, W, W, W, W)
ENTRY2(SetPlayWnd, W, W)
ENTRY1(AdjustedWndRect, W)
ENTRY2(SetStreamMode, W, N)
ENTRY3(SetDelayTime, W, W, W)
ENTRY6(InputFrameData, W, W, N, N, N, N)
ENTRY1(ResetStream, W)
ENTRY2(GetVideoFrameNum, W, W)
ENTRY2(GetPlayStamp, W, W)
ENTRY2(Pause, W, N)
ENTRY2(SetPlayIFrame, W, N)
ENTRY1(PlaySound, W)
ENTRY1(StopSound, W)
ENTRY2(SetVolume, W, N)
ENTRY2(CaptureBMP, W, W)
ENTRY2(CaptureJPEG, W, W)
ENTRY3(SetDecCallBack, W, W, W)
ENTRY3(SetDisplayCallBack, W, W, W)
ENTRY3(SetUsrDataBack, W, W, W)
ENTRY3(OpenAudioCapture, W, W, W)
ENTRY1(CloseAudioCapture, W)
ENTRY2(OpenAudioEncoder, W, N)
ENTRY1(CloseAudioEncoder, W)
ENTRY3(AudioEncoderHead, W, W, W)
ENTRY5(AudioEncoderFrame, W, W, N, W, W)
ENTRY1(OpenAudioPlayer, W)
ENTRY1(CloseAudioPlayer, W)
ENTRY3(InputAudioHead, W, W, N)
ENTRY5(InputAudioData, W, W, N, W, W)
ENTRY3(SetAudioMode, W, N, N)
ENTRY2(SetAudioVolume, W, N)
ENTRY2(PlayAudioSound, W, N)
ENTRY1(ResetAudioPlayer, W)
ENTRY0(Initialize)
ENTRY1(GetFileHeadLength, W)
ENTRY1(SetDDrawParam, W)
ENTRY3(IFrameToBMP, W, W, W)
ENTRY3(SetStreamAttr, W, W, W)
ENTRY3(InputStreamData, W, W, N)
ENTRY1(CloseStream, W)
ENTRY2(GetSourceBufferRemain, W, W)
ENTRY5(SearchFrame, W, W, W, W, W)
ENTRY2(OpenFile, W, W)
ENTRY1(CloseFile, W)
ENTRY2(GetFileInfo, W, W)
ENTRY1(Play, W)
ENTRY1(Stop, W)
ENTRY1(OneByOne, W)
ENTRY2(SetPlayRate, W, N)
ENTRY2(GetPlayTime, W, W)
ENTRY2(SetPlayTime, W, N)
ENTRY3(SetEndCallBack, W, W, W)
ENTRY1(FlashWnd, W)
ENTRY2(OpenWriter, W, W)
ENTRY3(SetFileHead, W, W, W)
ENTRY(WriteFrame, (W h, W a, W b, W c, W d, W e, W f, W g), h, a, b, c, d, e, f, g)
ENTRY1(CloseWriter, W)
ENTRY2(OpenReader, W, W)
ENTRY2(ReadFileInfo, W, W)
ENTRY3(ReadTimeOffset, W, W, W)
ENTRY1(CloseReader, W)
// clang-format on
