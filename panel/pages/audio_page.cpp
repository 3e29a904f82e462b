#include "panel/pages/audio_page.h"

#include "panel/config/commands.h"

namespace panel {

CPageEncodeAudio::CPageEncodeAudio() : Page(PAGE_AUDIO, kTemplateAudio) {}

// The device knows one setting of each; the lists show it.
void CPageEncodeAudio::OnInitPage() {
  const struct {
    const ui::Combo& combo;
    const wchar_t* item;
  } lists[] = {{sampleRate_, L"8k"}, {encoder_, L"g726_40K"}, {bitWidth_, L"16"}};
  for (const auto& list : lists) {
    list.combo.Clear();
    list.combo.Add(list.item);
  }
  OnClick(kSwitch, [this] { OnAudioSwitch(); });
}

std::vector<Read> CPageEncodeAudio::Reads() { return {Read::Of(CFG_GET_AUDIO_ENCODE, record_)}; }

void CPageEncodeAudio::Show() {
  encoder_.ShowIndex(record_.encoder);
  switch_.SetChecked(record_.enabled != 0);
  sampleRate_.Select(0);
  bitWidth_.Select(0);
  OnAudioSwitch();
}

std::vector<Write> CPageEncodeAudio::Collect() {
  encoder_.CollectIndex(record_.encoder);
  record_.enabled = switch_.Flag();
  return {Write::Of(CFG_SET_AUDIO_ENCODE, record_)};
}

void CPageEncodeAudio::OnAudioSwitch() const {
  const bool on = switch_.Checked();
  for (const ui::Combo* combo : {&sampleRate_, &encoder_, &bitWidth_}) combo->Enable(on);
}

const PageRegistration<CPageEncodeAudio> kAudioPage;

}  // namespace panel
