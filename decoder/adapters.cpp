#include "decoder/adapters.h"

#include <algorithm>
#include <array>

namespace decoder {
namespace {

static_assert(sizeof(TalvirFileInfo) == 64);
static_assert(sizeof(DuvenFileInfo) == 44);

void CopyFileInfo(const TalvirFileInfo& from, DuvenFileInfo& to) {
  std::ranges::copy(from.summary, to.summary);
  to.first = from.first;
  to.second = from.second;
}

}  // namespace

int SearchFrame(const DecObjHandle& play, ClientValue a, ClientValue b, ClientValue c,
                std::uint32_t answer[3]) {
  std::array<std::uint32_t, 3> found{};
  const int result = play.Call(&Entry::SearchFrame, a, b, c, found.data());
  if (result == TALVIR_OK) std::ranges::copy(found, answer);
  return result;
}

int GetFileInfo(const DecObjHandle& play, DuvenFileInfo& info) {
  TalvirFileInfo found{};
  const int result = play.Call(&Entry::GetFileInfo, &found);
  CopyFileInfo(found, info);
  return result;
}

int ReadFileInfo(const DecObjHandle& reader, DuvenFileInfo& info) {
  TalvirFileInfo found{};
  const int result = reader.Call(&Entry::ReadFileInfo, &found);
  if (result == TALVIR_OK) CopyFileInfo(found, info);
  return result;
}

}  // namespace decoder
