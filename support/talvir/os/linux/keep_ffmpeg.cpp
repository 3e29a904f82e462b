// Debian's libavcodec brings dozens of libraries with it, and some of them leak each time they are
// unloaded. So it stays in the process when the plug-in goes.
#include <dlfcn.h>

#include "support/talvir/ffmpeg.h"

namespace talvir {
namespace {

const struct KeepFFmpeg {
  KeepFFmpeg() {
    Dl_info library;
    if (dladdr(avcodec_configuration(), &library)) {
      dlopen(library.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
  }
} kKeepFFmpeg;

}  // namespace
}  // namespace talvir
