#pragma once

#include <functional>
#include <string>

#include "sim/platform.h"

namespace sim {

// The logins to the upload server: all of them, and those of each kind.
inline constexpr Route kUploadLogin{3, 7};
inline constexpr Route kUpgradeFileUpload{3, 7, 1};
inline constexpr Route kDeviceUpgrade{3, 7, 2};
inline constexpr Route kParamFileUpload{3, 7, 3};
inline constexpr Route kConfigSetting{3, 7, 4};

// Takes a file that has arrived whole, on its connection's thread, and gives the name to report.
using FileSink = std::function<std::string(Bytes content)>;

// Makes the upload server take parameter and upgrade files. It keeps the last few uploads that were
// cut off, and resumes one when the same request comes again.
void ServeFileUploads(Platform& platform, FileSink store = {});

// Makes every device upgrade and configuration setting go through so many equal steps of progress,
// and end in this result.
void ServeDeviceTasks(Platform& platform, std::uint32_t steps = 4, std::uint32_t result = 0);

Bytes UploadResultFrame(std::uint32_t result, const std::string& name);

}  // namespace sim
