#include "media/search/srch_file.h"

namespace media {

void CISrchFile::DeliverFile(const SrchFileSvrRecord& found) const {
  SrchFileRecord file = {.year = static_cast<std::uint32_t>(query_.year),
                         .month = static_cast<std::uint32_t>(query_.month),
                         .day = static_cast<std::uint32_t>(query_.day),
                         .valueA = found.valueA,
                         .valueB = found.valueB,
                         .valueC = found.valueC,
                         .valueD = found.valueD,
                         .valueE = found.valueE,
                         .valueF = found.valueF,
                         .valueG = found.valueG};
  found.name.view().copy(file.name, sizeof file.name - 1);
  deviceId_.view().copy(file.deviceId, sizeof file.deviceId - 1);
  onFile_.Call(&file);
}

}  // namespace media
