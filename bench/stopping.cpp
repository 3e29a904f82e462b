#include <algorithm>
#include <filesystem>
#include <thread>

#include "bench/benchmarks.h"
#include "bench/measure.h"
#include "kelpra.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr char kLocalFile[] = "bench-stop";
constexpr ClientTime kTime{2013, 8, 0, 6};

// On Linux any window turns decoding on.
void* AnyWindow() { return const_cast<char*>(kDevice); }

struct Family {
  void (*start)(ClientHandle&);
  int (*close)(ClientHandle);
};

// clang-format off
const SrchFileRecord kFile = TheRecording();
const Family kFamilies[] = {
    {[](ClientHandle& h) { STRAVO_OpenRealPlay(kDevice, 0, 0, 0, 0, &h);
                           STRAVO_StartRealPlay(h, AnyWindow()); }, STRAVO_CloseRealPlay},
    {[](ClientHandle& h) { STRAVO_RAOpenRealAudio(kDevice, 0, 0, 0, 0, &h);
                           STRAVO_RAStartRealAudio(h); }, STRAVO_RACloseRealAudio},
    {[](ClientHandle& h) { STRAVO_SNOpenSnapshot(&h, kDevice, 0);
                           STRAVO_SNStartSnapshot(h); }, STRAVO_SNCloseSnapshot},
    {[](ClientHandle& h) { STRAVO_PBOpenPlayBack(&h);
                           STRAVO_PBStartPlayback(h, &kFile, 0, 0, 0, 0, AnyWindow()); },
     STRAVO_PBClosePlayback},
    {[](ClientHandle& h) { STRAVO_SFOpenSrchFile(&h, kDevice, 1, 1);
                           STRAVO_SFStartSearchFile(h, 2013, 8, 6, 0, 0, 0, 1); },
     STRAVO_SFCloseSearchFile},
    {[](ClientHandle& h) { STRAVO_DFOpenDownFile(&h, 0);
                           STRAVO_DFStartDownFile(h, &kFile, kLocalFile); }, STRAVO_DFCloseDownFile},
    {[](ClientHandle& h) { KELPRA_VTOpenVehiTrack(&h);
                           KELPRA_VTStartVehiTrack(h, kDevice, &kTime, &kTime, 0, 0, 0); },
     KELPRA_VTCloseVehiTrack},
    {[](ClientHandle& h) { KELPRA_DEVOpenMapTabDown(&h);
                           KELPRA_DEVStartMapTabDown(h); }, KELPRA_DEVCloseMapTabDown},
    {[](ClientHandle& h) { KELPRA_ULOpenDevParamFile(&h, kLiveClip);
                           KELPRA_ULStartUpload(h); }, KELPRA_ULCloseUpload},
    {[](ClientHandle&) { KELPRA_MCStartWork();
                         KELPRA_MCReadDevStatus(kDevice, nullptr, nullptr); },
     [](ClientHandle) { return KELPRA_MCStopWork(); }},
};
// clang-format on

}  // namespace

// Every family is closed at several moments: while it waits for a lookup, while it waits for an
// answer, and in full flow.
void Stopping(const Platforms& platforms) {
  double worst = 0;
  for (const Ports& platform : {platforms.mute, platforms.silent, platforms.fast}) {
    LogIn(platform);
    for (const Family& family : kFamilies) {
      for (const auto delay : {0ms, 1ms, 10ms, 50ms, 200ms}) {
        ClientHandle handle = 0;
        family.start(handle);
        std::this_thread::sleep_for(delay);
        worst = std::max(worst, Measure([&] { family.close(handle); }).wall);
        std::filesystem::remove(kLocalFile);
      }
    }
    worst = std::max(worst, Measure(KELPRA_LogoutDirSvr).wall);
  }
  PrintFigure("Stop or Close, at worst", 1000 * worst, "ms", {Target::kAtMost, 300});
}

}  // namespace bench
