#include "panel/pages/encode_page.h"

#include <string>

#include "panel/config/commands.h"
#include "panel/manager/config_manage.h"
#include "panel/pages/page_helpers.h"

namespace panel {
namespace {

constexpr int kNameLimit = 62;  // characters the edits take; the fields hold more
constexpr int kBitrateDigits = 4;
constexpr int kIFrameDigits = 3;
constexpr int kMaxFrameRate = 30;
constexpr wchar_t kMainBitrateDefault[] = L"1024";
constexpr wchar_t kSubBitrateDefault[] = L"512";
constexpr wchar_t kMainIFrameDefault[] = L"25";
constexpr wchar_t kSubIFrameDefault[] = L"50";
constexpr int kOsdStep = 5;  // pixels per click of a move button

// The main stream's list has no item for code 2, which shows as CIF.
int MainResolutionItem(std::uint8_t code) { return code < 2 ? code : code - 1; }
std::uint8_t MainResolutionCode(int item) {
  return static_cast<std::uint8_t>(item < 2 ? item : item + 1);
}

// The title's line depends on the picture's height.
std::optional<std::uint16_t> TitleRow(std::uint8_t resolution) {
  switch (resolution) {
    case RESOLUTION_QCIF: return 126;
    case RESOLUTION_CIF:
    case RESOLUTION_HALF_D1: return 270;
    case RESOLUTION_D1: return 558;
    default: return std::nullopt;
  }
}

template <class Record>
std::span<const std::uint8_t> BytesOf(const Record& record) {
  return {reinterpret_cast<const std::uint8_t*>(&record), sizeof record};
}

}  // namespace

CPageEncodeSetDlg::CPageEncodeSetDlg() : Page(PAGE_ENCODE, kTemplate) {}

void CPageEncodeSetDlg::OnInitPage() {
  name_.SetLimit(kNameLimit);
  title_.SetLimit(kNameLimit);
  mainBitrate_.SetLimit(kBitrateDigits);
  subBitrate_.SetLimit(kBitrateDigits);
  mainIFrame_.SetLimit(kIFrameDigits);
  subIFrame_.SetLimit(kIFrameDigits);
  // These lists name the device's codes and are not translated.
  for (const ui::Combo* type : {&mainType_, &subType_}) type->Add(L"H264");
  for (const wchar_t* item : {L"QCIF", L"CIF", L"Half D1", L"D1"}) mainResolution_.Add(item);
  for (const wchar_t* item : {L"QCIF", L"CIF"}) subResolution_.Add(item);
  for (const ui::Combo* type : {&mainBitrateType_, &subBitrateType_}) {
    for (const wchar_t* item : {L"CBR", L"VBR"}) type->Add(item);
  }
  for (const ui::Combo* rates : {&mainFrameRate_, &subFrameRate_}) {
    rates->Clear();
    for (int rate = 1; rate <= kMaxFrameRate; ++rate) rates->Add(std::to_wstring(rate));
  }
  OnCommand(kChannel, CBN_SELCHANGE, [this] { Show(); });
  // No code shows these buttons; they move the OSD of the channel shown at once.
  const struct {
    int id;
    std::uint16_t CfgOsd::*coordinate;
    int step;
  } moves[] = {
      {kTitleLeft, &CfgOsd::titleX, -kOsdStep}, {kTitleRight, &CfgOsd::titleX, kOsdStep},
      {kTitleUp, &CfgOsd::titleY, -kOsdStep},   {kTitleDown, &CfgOsd::titleY, kOsdStep},
      {kTimeLeft, &CfgOsd::timeX, -kOsdStep},   {kTimeRight, &CfgOsd::timeX, kOsdStep},
      {kTimeUp, &CfgOsd::timeY, -kOsdStep},     {kTimeDown, &CfgOsd::timeY, kOsdStep},
  };
  for (const auto& move : moves) {
    OnClick(move.id, [this, move] { MoveOsd(move.coordinate, move.step); });
  }
}

void CPageEncodeSetDlg::OnFirstShow() {
  FillNumberedList(channel_, kTextChannel, manager().DeviceInfo().videoInputs, kMaxVideoChannels);
  Page::OnFirstShow();
}

std::vector<Read> CPageEncodeSetDlg::Reads() {
  // The request names the channel shown, but the device answers with every channel.
  return {Read::Of(CFG_GET_VIDEO_ENCODE, streams_, channel_.Selection() + 1, 0),
          Read::Of(CFG_GET_OSD, osd_)};
}

void CPageEncodeSetDlg::Show() {
  const int ch = channel_.Selection();
  if (ch < 0) return;
  CfgVideoStream& main = streams_.main[ch];
  main.channel = static_cast<std::uint8_t>(ch);
  mainType_.Select(0);
  name_.ShowText(main.name);
  mainResolution_.ShowIndex(MainResolutionItem(main.resolution));
  mainBitrateType_.ShowIndex(main.bitrateType);
  mainFrameRate_.ShowNumber(main.frameRate);
  mainBitrate_.ShowNumber(main.bitrate);
  mainIFrame_.ShowNumber(main.iFrameInterval);

  const CfgVideoStream& sub = streams_.sub[ch];
  subType_.Select(0);
  subResolution_.ShowIndex(sub.resolution);
  subBitrateType_.ShowIndex(sub.bitrateType);
  subFrameRate_.ShowNumber(sub.frameRate);
  subBitrate_.ShowNumber(sub.bitrate);
  subIFrame_.ShowNumber(sub.iFrameInterval);

  const CfgOsd& osd = osd_.channels[ch];
  showTime_.SetChecked(osd.showTime != 0);
  showTitle_.SetChecked(osd.showTitle != 0);
  title_.ShowText(osd.title);
}

std::vector<Write> CPageEncodeSetDlg::Collect() {
  const int ch = channel_.Selection();
  if (ch < 0 || !SaveData(ch)) return {};
  outgoing_ = {streams_.main[ch], streams_.sub[ch]};
  // Both go out only when the device's own records of them were read.
  return {{CFG_SET_VIDEO_ENCODE, BytesOf(outgoing_), &streams_},
          {CFG_SET_OSD, BytesOf(osd_.channels[ch]), &osd_}};
}

// The checks stop at the first failure; what was collected before it stays in the records.
bool CPageEncodeSetDlg::SaveData(int ch) {
  CfgVideoStream& main = streams_.main[ch];
  main.channel = static_cast<std::uint8_t>(ch);
  if (!CollectMain(main)) return false;
  CfgVideoStream& sub = streams_.sub[ch];
  sub.channel = static_cast<std::uint8_t>(ch);
  if (!CollectSub(sub, main.resolution)) return false;
  name_.CollectText(main.name);
  CollectOsd(osd_.channels[ch], main.resolution);
  osd_.channels[ch].channel = static_cast<std::uint8_t>(ch);
  return true;
}

bool CPageEncodeSetDlg::CollectMain(CfgVideoStream& main) {
  mainType_.Select(0);
  if (mainResolution_.Selection() >= 0) {
    main.resolution = MainResolutionCode(mainResolution_.Selection());
  }
  mainBitrateType_.CollectIndex(main.bitrateType);
  mainFrameRate_.CollectNumber(main.frameRate);
  return CollectRates(main, {mainBitrate_, kMainBitrateDefault, mainIFrame_, kMainIFrameDefault});
}

bool CPageEncodeSetDlg::CollectSub(CfgVideoStream& sub, std::uint8_t mainResolution) {
  subType_.Select(0);
  std::uint8_t resolution = sub.resolution;
  subResolution_.CollectIndex(resolution);
  if (mainResolution < resolution) return Reject(kTextMainBelowSub);
  sub.resolution = resolution;
  subBitrateType_.CollectIndex(sub.bitrateType);
  subFrameRate_.CollectNumber(sub.frameRate);
  return CollectRates(sub, {subBitrate_, kSubBitrateDefault, subIFrame_, kSubIFrameDefault});
}

// The bit rate, then the I-frame interval; the first outside its range ends the collection.
bool CPageEncodeSetDlg::CollectRates(CfgVideoStream& stream, const RateEdits& edits) const {
  const auto bitrate = Checked(edits.bitrate, kBitrates, edits.bitrateDefault);
  if (!bitrate) return false;
  stream.bitrate = *bitrate;
  const auto interval = Checked(edits.iFrame, kIFrameIntervals, edits.iFrameDefault);
  if (!interval) return false;
  stream.iFrameInterval = *interval;
  return true;
}

// The edit's number when it lies within the range; otherwise the edit gets its default text back
// and the user is told why.
std::optional<std::uint16_t> CPageEncodeSetDlg::Checked(const ui::Edit& edit, const Range& range,
                                                        const wchar_t* reset) const {
  const std::uint32_t value = edit.Digits();
  if (value >= range.min && value <= range.max) return static_cast<std::uint16_t>(value);
  edit.SetText(reset);
  Reject(range.message);
  return std::nullopt;
}

void CPageEncodeSetDlg::CollectOsd(CfgOsd& osd, std::uint8_t mainResolution) const {
  if (const auto row = TitleRow(mainResolution)) osd.titleY = *row;
  osd.showTime = showTime_.Flag();
  osd.showTitle = showTitle_.Flag();
  title_.CollectText(osd.title);
}

void CPageEncodeSetDlg::MoveOsd(std::uint16_t CfgOsd::*coordinate, int step) {
  const int ch = channel_.Selection();
  if (ch < 0) return;
  CfgOsd& osd = osd_.channels[ch];
  const std::uint16_t value = osd.*coordinate;
  if (step < 0 && value < -step) return;  // already at the edge: nothing moves, nothing is sent
  osd.*coordinate = static_cast<std::uint16_t>(value + step);
  SendOsd(ch);
}

// A record never read would put zeros over the device's other channel settings: it stays here.
void CPageEncodeSetDlg::SendOsd(int channel) {
  if (!manager().WasRead(&osd_)) return;
  manager().SetConfig(CFG_SET_OSD, BytesOf(osd_.channels[channel]));
}

const PageRegistration<CPageEncodeSetDlg> kEncodePage;

}  // namespace panel
