// On Linux the plug-in has no screen, so there is never anything to draw on.
#include "support/talvir/os/canvas.h"

namespace talvir {

Canvas::Canvas(void* window) : window_(window) {}
Canvas::~Canvas() = default;
void Canvas::Draw(const std::uint8_t*, int) const {}

}  // namespace talvir
