#include "panel/ui/handles.h"

namespace ui {
namespace {

HINSTANCE g_module = nullptr;

}  // namespace

HINSTANCE Module() { return g_module; }
void SetModule(HINSTANCE module) { g_module = module; }

}  // namespace ui
