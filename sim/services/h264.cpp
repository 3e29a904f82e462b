#include "sim/services/h264.h"

#include <algorithm>

namespace sim {
namespace {

constexpr int kOtherSlice = 1;
constexpr int kKeySlice = 5;

int UnitType(const Bytes& unit) { return unit[0] & 0x1F; }

std::vector<Bytes> SplitUnits(const Bytes& h264) {
  const Bytes startCode{0, 0, 1};
  std::vector<Bytes> units;
  auto next = std::ranges::search(h264, startCode);
  while (!next.empty()) {
    const auto begin = next.end();
    next = std::ranges::search(std::ranges::subrange(begin, h264.end()), startCode);
    Bytes unit(begin, next.begin());
    while (!unit.empty() && unit.back() == 0) unit.pop_back();
    if (!unit.empty()) units.push_back(std::move(unit));
  }
  return units;
}

}  // namespace

bool CodedPicture::IsKey() const { return UnitType(units.back()) == kKeySlice; }

Bytes CodedPicture::ToAnnexB() const {
  Bytes bytes;
  for (const Bytes& unit : units) Append(bytes, Join({Zeros(3), U8(1), unit}));
  return bytes;
}

bool IsSlice(const Bytes& unit) {
  return UnitType(unit) == kOtherSlice || UnitType(unit) == kKeySlice;
}

std::vector<CodedPicture> SplitPictures(const Bytes& h264) {
  std::vector<CodedPicture> pictures(1);
  for (const Bytes& unit : SplitUnits(h264)) {
    pictures.back().units.push_back(unit);
    if (IsSlice(unit)) pictures.emplace_back();
  }
  pictures.pop_back();
  return pictures;
}

}  // namespace sim
