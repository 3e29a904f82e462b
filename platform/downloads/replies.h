#pragma once

#include <optional>
#include <vector>

#include "core/base/bytes.h"

// What the replies of the downloads hold. The records point into the reply's body.
namespace platform {

struct DownRecord {
  int kind;  // the code that announces it to the host; in the user information, its section
  core::Bytes bytes;
};
using DownRecords = std::vector<DownRecord>;

// Each gives nothing when the body holds less than its counts announce.
std::optional<DownRecords> ParseDevList(core::Bytes body);
std::optional<DownRecords> ParseArmShield(core::Bytes body);
std::optional<DownRecords> ParseMapTab(core::Bytes body);

// The flagged sections, up to the first that does not end within the body.
DownRecords ParseUserInfo(core::Bytes body);

}  // namespace platform
