// A host that closes nothing. A fault here shows as a hang or a crash.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "core/base/immortal.h"
#include "duven.h"
#include "talvir.h"
#include "tests/harness/loaded_library.h"
#include "tests/harness/pictures.h"
#include "tests/harness/waiting.h"

namespace test {
namespace {

// Counts display and capture callbacks alike, so one number tells whether anything still calls
// into the host. Atomic, because the library calls from threads of its own.
std::atomic<int> callbacks;

void CLIENT_CALL OnDisplay(const TalvirDisplay*, void*) { ++callbacks; }
void CLIENT_CALL OnCapture(const std::uint8_t*, std::uint32_t, void*) { ++callbacks; }

// libduven's records of the handles stay reachable from here, so they are not reported as leaks.
std::vector<ClientHandle>& Abandoned() { return core::Immortal<std::vector<ClientHandle>>(); }

// Loads the library at run time instead of linking it, so that destroying the returned object
// unloads it. Functions therefore have to be looked up in that object.
os::DynamicLibrary LoadDuven() {
  const auto bin = std::filesystem::path(os::ExePath()).parent_path();
  os::DynamicLibrary duven((bin / "libduven").string() + os::DynamicLibrary::kSuffix);
  EXPORT_OF(duven, DUVEN_Initialize)(0);
  return duven;
}

// Leaves handles of every kind open, and returns a play handle that has four seconds to show.
ClientHandle GetBusy(const os::DynamicLibrary& duven) {
  // Growth of the vector may move earlier elements, so each pointer is meant just for the call it
  // is passed to.
  const auto next = [] { return &Abandoned().emplace_back(); };
  // The result goes unchecked because this fails on a machine without a sound card.
  EXPORT_OF(duven, DUVEN_OpenAudioCapture)(0, next(), nullptr, OnCapture);
  EXPECT_EQ(EXPORT_OF(duven, DUVEN_OpenAudioEncoder)(0, next(), 1), 0);
  EXPECT_EQ(EXPORT_OF(duven, DUVEN_OpenAudioPlayer)(0, next()), 0);
  const auto sound = ReadClip("tone.g726");
  EXPORT_OF(duven, DUVEN_InputAudioData)(Abandoned().back(), sound.data(), 5000, 0, 0);

  EXPECT_EQ(EXPORT_OF(duven, DUVEN_OpenPlayHandle)(0, next()), 0);
  const ClientHandle play = Abandoned().back();
  EXPORT_OF(duven, DUVEN_OpenStream)(play, 0, 0, 0x200000);
  // Mode 1 shows frames at the pace of their stamps, which keeps the handle busy long after this
  // function has returned.
  EXPORT_OF(duven, DUVEN_SetStreamMode)(play, 1);
  // Any address that is not null serves as a window where none is drawn to, and turns decoding on.
  EXPORT_OF(duven, DUVEN_SetPlayWnd)(play, &callbacks);
  EXPORT_OF(duven, DUVEN_SetDisplayCallBack)(play, 0, reinterpret_cast<ClientValue>(OnDisplay));
  std::uint32_t stamp = 0;
  for (const VideoFrame& frame : SplitFrames(ReadClip("road.h264"))) {
    EXPORT_OF(duven, DUVEN_InputFrameData)
    (play, frame.bytes.data(), frame.bytes.size(),
     frame.key ? TALVIR_FRAME_KEY : TALVIR_FRAME_VIDEO, stamp += 40000, 0);
  }
  // The first frame is stamped 40000, not 0, so a stamp other than 0 means that showing has begun.
  std::uint64_t shown = 0;
  EXPECT_TRUE(Eventually(
      [&] { return EXPORT_OF(duven, DUVEN_GetPlayStamp)(play, &shown) != 0 || shown != 0; }));

  // And one whose thread has hardly begun.
  EXPORT_OF(duven, DUVEN_OpenPlayHandle)(0, next());
  return play;
}

// Frames are 40 ms apart, so a handle that still played would raise the count within these 100 ms.
void ExpectSilence() {
  const int before = callbacks;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(callbacks, before);
}

TEST(Unload, InitializingAgainOrUnInitializingEndsTheOldHandles) {
  const auto duven = LoadDuven();
  const ClientHandle first = GetBusy(duven);
  EXPORT_OF(duven, DUVEN_Initialize)(0);
  ExpectSilence();

  const ClientHandle second = GetBusy(duven);
  // A new play handle is open by now, and the old value must not be taken for it.
  EXPECT_EQ(EXPORT_OF(duven, DUVEN_Pause)(first, 0), TALVIR_ERR_HANDLE);
  EXPECT_EQ(EXPORT_OF(duven, DUVEN_Pause)(second, 0), 0);
  EXPORT_OF(duven, DUVEN_UnInitialize)(0);
  ExpectSilence();
  EXPECT_EQ(EXPORT_OF(duven, DUVEN_Pause)(second, 0), TALVIR_ERR_HANDLE);
}

TEST(Unload, TheLibrariesCanBeUnloadedWhilePlaying) {
  // The library is a temporary that dies at the end of the statement, so each round unloads it
  // with its handles still open.
  for (int round = 0; round < 3; ++round) GetBusy(LoadDuven());
  ExpectSilence();
}

TEST(Unload, TheProcessCanEndWhilePlaying) {
  // Kept beyond the statement, the library is still loaded and playing when the process ends.
  GetBusy(core::Immortal<os::DynamicLibrary>() = LoadDuven());
}

}  // namespace
}  // namespace test
