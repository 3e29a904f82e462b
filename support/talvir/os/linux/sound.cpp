// On Linux the plug-in has no sound card.
#include "support/talvir/os/sound.h"

namespace talvir {

std::unique_ptr<SoundOutput> OpenSoundOutput() { return nullptr; }
std::unique_ptr<SoundInput> OpenSoundInput() { return nullptr; }

}  // namespace talvir
