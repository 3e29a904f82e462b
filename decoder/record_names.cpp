#include "decoder/record_names.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/base/bytes.h"

namespace decoder {
namespace {

constexpr int kCentury = 2000;
constexpr char kSearchPattern[] = "********-******-******-******-********.krec";
static_assert(sizeof(kSearchPattern) == DUVEN_REC_NAME_SIZE);
static_assert(sizeof(RecFileInfo) == 40);

struct TwoDigits {
  char tens;
  char ones;

  bool valid() const { return '0' <= tens && tens <= '9' && '0' <= ones && ones <= '9'; }
  std::uint16_t value() const { return static_cast<std::uint16_t>((tens - '0') * 10 + ones - '0'); }
};

// XXXXXXXX-130806-140509-140509-20010100.krec
struct RecName {
  char prefix[8];
  char dash1;
  TwoDigits year, month, day;
  char dash2;
  TwoDigits hour, minute, second;
  char dash3;
  char secondTime[6];
  char dash4;
  char fixed1[3];
  char type;
  char fixed2;
  char channel;
  char suffix[7];

  bool valid() const {
    const auto dashes = {dash1, dash2, dash3, dash4};
    const auto numbers = {year, month, day, hour, minute, second};
    return std::ranges::all_of(dashes, [](char c) { return c == '-'; }) &&
           std::ranges::all_of(numbers, &TwoDigits::valid);
  }
};
static_assert(sizeof(RecName) == DUVEN_REC_NAME_SIZE - 1);

std::optional<RecName> ReadName(std::string_view path) {
  auto separator = path.rfind('/');
  if (separator == path.npos) separator = path.rfind('\\');
  if (separator == path.npos) return std::nullopt;

  const std::string_view text = path.substr(separator + 1);
  if (text.size() != sizeof(RecName)) return std::nullopt;
  const auto name = core::ReadRecord<RecName>(core::TextBytes(text));
  return name->valid() ? name : std::nullopt;
}

}  // namespace

bool MakeRecName(const ClientTime& time, int channel, int type, char* name) {
  const int channelNumber = static_cast<int>(static_cast<unsigned>(channel) + 1);
  // The caller's buffer has no size: a longer name than the pattern's would run past it.
  char made[DUVEN_REC_NAME_SIZE];
  const int length = std::snprintf(
      made, sizeof(made), "XXXXXXXX-%02d%02d%02d-%02d%02d%02d-%02d%02d%02d-200%c0%d00.krec",
      time.year - kCentury, time.month, time.day, time.hour, time.minute, time.second, time.hour,
      time.minute, time.second, type == 0 ? '1' : '2', channelNumber);
  if (length != sizeof(RecName)) return false;
  std::ranges::copy_n(made, sizeof(made), name);
  return true;
}

void MakeRecFind(char* pattern) { std::ranges::copy(kSearchPattern, pattern); }

bool GetRecFileInfo(std::string_view path, RecFileInfo& info) {
  const auto name = ReadName(path);
  if (!name) return false;
  info.begin.year = kCentury + name->year.value();
  info.begin.month = name->month.value();
  info.begin.day = name->day.value();
  info.begin.hour = name->hour.value();
  info.begin.minute = name->minute.value();
  info.begin.second = name->second.value();
  info.end = info.begin;
  info.channel = name->channel - '1';
  info.type = name->type == '2' || name->type == '3';
  return true;
}

}  // namespace decoder
