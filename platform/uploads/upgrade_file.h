#pragma once

#include <string>

#include "kelpra/uploads.h"

namespace platform {

// Describes any path as an upgrade file, even one that leads to none.
UpgradeFileInfo ParseUpgradeFile(const std::string& path);

}  // namespace platform
