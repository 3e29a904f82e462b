#include "platform/uploads/upgrade_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "core/base/fixed_text.h"
#include "core/os/file.h"

namespace platform {
namespace {

constexpr std::size_t kLongestVersion = sizeof(UpgradeFileInfo::version) - 1;
constexpr std::size_t kExtensionLength = 4;

struct UpgradeHeader {
  std::uint32_t magic;
  core::FixedText<32> version;  // only with kVersionMagic
  std::uint8_t rest[56];
};
static_assert(sizeof(UpgradeHeader) == 92);

constexpr std::uint32_t kVersionMagic = 0xaabbccdd;
// Files with one of these headers have no version of their own, whatever their name looks like.
constexpr std::array<std::uint32_t, 2> kPlainMagics = {0xc9b3bed6, 0x20120905};

// A name of this form carries the version in its last date field.
constexpr std::string_view kModelName = "TQW8826_D2011061301D2012051501D2012071201D2012071371.up";
constexpr std::string_view kModelPrefix = "TQW8826_";
constexpr std::string_view kModelSuffix = ".up";
constexpr std::size_t kDateLength = 10;
constexpr std::size_t kLastDateOffset = kModelName.size() - kModelSuffix.size() - kDateLength;

std::string FileName(const std::string& path) {
  std::size_t separator = os::FindLastBackslash(path);
  if (separator == std::string::npos) separator = path.rfind('/');
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool IsNamedUpgradeFile(std::string_view name) {
  return name.size() == kModelName.size() && name.starts_with(kModelPrefix) &&
         name.ends_with(kModelSuffix);
}

// Servers compare these texts, and know the size as a signed number.
std::string WithSize(const std::string& stem, std::uint32_t size) {
  return stem + '_' + std::to_string(static_cast<std::int32_t>(size));
}

std::string MakeUpgradeVersion(const std::string& name, std::uint32_t size) {
  const std::size_t length = std::min(name.size(), kLongestVersion);
  return WithSize(name.substr(0, length - std::min(length, kExtensionLength)), size);
}

std::string FindVersion(const os::File& file, const std::string& name, std::uint32_t size) {
  std::array<std::uint8_t, sizeof(UpgradeHeader)> front = {};
  const bool whole = file && file.ReadAt(0, front) == front.size();
  const auto header = std::bit_cast<UpgradeHeader>(front);
  if (header.magic == kVersionMagic) return std::string(header.version.view());

  const bool plain = whole && std::ranges::count(kPlainMagics, header.magic) > 0;
  if (plain || !IsNamedUpgradeFile(name)) return MakeUpgradeVersion(name, size);
  return WithSize(name.substr(kLastDateOffset, kDateLength), size);
}

}  // namespace

UpgradeFileInfo ParseUpgradeFile(const std::string& path) {
  const os::File file = os::File::OpenToRead(path);
  UpgradeFileInfo info{.valid = 1, .fileSize = static_cast<std::uint32_t>(file.Size().value_or(0))};
  FindVersion(file, FileName(path), info.fileSize).copy(info.version, kLongestVersion);
  return info;
}

}  // namespace platform
