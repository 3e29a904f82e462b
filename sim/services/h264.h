#pragma once

#include <vector>

#include "sim/wire.h"

// Annex B streams that have one slice a picture.
namespace sim {

// One picture's NAL units, without their start codes; the slice is the last.
struct CodedPicture {
  std::vector<Bytes> units;

  bool IsKey() const;
  Bytes ToAnnexB() const;
};

bool IsSlice(const Bytes& unit);

std::vector<CodedPicture> SplitPictures(const Bytes& h264);

}  // namespace sim
