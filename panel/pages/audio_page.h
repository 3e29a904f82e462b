#pragma once

#include <vector>

#include "panel/manager/page.h"
#include "panel/pages/audio_records.h"
#include "panel/ui/controls.h"

namespace panel {
namespace audio_page {
// Ids of template 2001 that the code uses.
enum AudioPageId : int {
  kTemplateAudio = 2001,
  kSwitch = 2002,
  kSampleRate = 1391,
  kEncoder = 1019,
  kBitWidth = 1396,
};
}  // namespace audio_page

// Audio encoding on or off, and its encoder. Sample rate and bit width are fixed and only shown.
class CPageEncodeAudio final : public Page {
  using enum audio_page::AudioPageId;

 public:
  CPageEncodeAudio();

  std::vector<Read> Reads() override;
  void Show() override;
  std::vector<Write> Collect() override;

 protected:
  void OnInitPage() override;

 private:
  void OnAudioSwitch() const;

  CfgAudioEncode record_{};

  ui::Check switch_{this, kSwitch};
  ui::Combo sampleRate_{this, kSampleRate};
  ui::Combo encoder_{this, kEncoder};
  ui::Combo bitWidth_{this, kBitWidth};
};

}  // namespace panel
