#pragma once

#include <cstdint>

#include "core/base/fixed_text.h"
#include "kelpra/uploads.h"

// What an upload server is asked for, and what it reports.
namespace platform {

enum UploadKind : std::uint32_t {
  UPLOAD_KIND_UPGRADE_FILE = 1,
  UPLOAD_KIND_DEV_UPGRADE = 2,
  UPLOAD_KIND_PARAM_FILE = 3,
  UPLOAD_KIND_SET_DEV_CFG = 4,
};

using UploadName = core::FixedText<UPLOAD_NAME_SIZE>;

static_assert(sizeof(UpgradeFileInfo) == 40);

// The request as the tasks for a device fill it. The file uploads have records of the same size.
struct UploadRequest {
  UploadKind kind;
  core::DeviceId deviceId;
  std::uint32_t argument;
  UploadName fileName;
  UpgradeFileInfo upgradeInfo;
};
static_assert(sizeof(UploadRequest) == 340);

// What is known of the file lies where a task has its file name.
template <class Description>
struct FileUploadRequest {
  UploadKind kind;
  std::uint8_t unused[36];
  Description file;
  std::uint8_t rest[300 - sizeof(Description)];
};

struct UploadResult {
  std::uint32_t result;  // 0 when the file is stored
  std::uint32_t reserved;
  UploadName destName;
};
static_assert(sizeof(UploadResult) == 268);

struct TaskProgress {
  std::uint32_t total;
  std::uint32_t done;
};
static_assert(sizeof(TaskProgress) == 8);

}  // namespace platform
