#pragma once

#include <optional>
#include <vector>

#include "panel/manager/page.h"
#include "panel/pages/video_records.h"
#include "panel/ui/controls.h"

namespace panel {

// Video encoding and OSD, one channel at a time. The device sends the streams and the OSD of all
// channels at once; Set writes the channel shown.
class CPageEncodeSetDlg final : public Page {
 public:
  enum Id : int {
    kTemplate = 139,
    kChannel = 1030,
    kChannelName = 1040,
    kMainType = 1031,
    kMainResolution = 1032,
    kMainBitrateType = 1034,
    kMainBitrate = 1049,
    kMainFrameRate = 1033,
    kMainIFrame = 1060,
    kSubType = 1045,
    kSubResolution = 1046,
    kSubBitrateType = 1381,
    kSubBitrate = 1048,
    kSubFrameRate = 1063,
    kSubIFrame = 1061,
    kShowTime = 2004,
    kShowTitle = 2005,
    kTitle = 2006,
    kTitleLeft = 2007,
    kTitleRight = 2008,
    kTitleUp = 2010,
    kTitleDown = 2011,
    kTimeLeft = 2009,
    kTimeRight = 2012,
    kTimeUp = 2013,
    kTimeDown = 2014,
    kTextChannel = 52863,
    kTextBadBitrate = 53023,
    kTextBadIFrameInterval = 52887,
    kTextMainBelowSub = 52983,
  };

  CPageEncodeSetDlg();

  std::vector<Read> Reads() override;
  void Show() override;
  std::vector<Write> Collect() override;

 protected:
  void OnInitPage() override;
  void OnFirstShow() override;

 private:
  struct Range {
    std::uint32_t min, max;
    int message;  // why a value outside is refused
  };
  static constexpr Range kBitrates = {32, 4000, kTextBadBitrate};
  static constexpr Range kIFrameIntervals = {1, 149, kTextBadIFrameInterval};
  // The two checked edits of a stream, and the texts that they are reset to.
  struct RateEdits {
    const ui::Edit& bitrate;
    const wchar_t* bitrateDefault;
    const ui::Edit& iFrame;
    const wchar_t* iFrameDefault;
  };

  bool SaveData(int channel);
  bool CollectMain(CfgVideoStream& stream);
  bool CollectSub(CfgVideoStream& stream, std::uint8_t mainResolution);
  bool CollectRates(CfgVideoStream& stream, const RateEdits& edits) const;
  void CollectOsd(CfgOsd& osd, std::uint8_t mainResolution) const;
  std::optional<std::uint16_t> Checked(const ui::Edit& edit, const Range& range,
                                       const wchar_t* reset) const;
  void MoveOsd(std::uint16_t CfgOsd::*coordinate, int step);
  void SendOsd(int channel);

  CfgVideoStreams streams_{};
  CfgOsdTable osd_{};
  CfgChannelStreams outgoing_{};  // what Set writes, taken from streams_

  ui::Combo channel_{this, kChannel};
  ui::Edit name_{this, kChannelName};
  ui::Combo mainType_{this, kMainType};
  ui::Combo mainResolution_{this, kMainResolution};
  ui::Combo mainBitrateType_{this, kMainBitrateType};
  ui::Edit mainBitrate_{this, kMainBitrate};
  ui::Combo mainFrameRate_{this, kMainFrameRate};
  ui::Edit mainIFrame_{this, kMainIFrame};
  ui::Combo subType_{this, kSubType};
  ui::Combo subResolution_{this, kSubResolution};
  ui::Combo subBitrateType_{this, kSubBitrateType};
  ui::Edit subBitrate_{this, kSubBitrate};
  ui::Combo subFrameRate_{this, kSubFrameRate};
  ui::Edit subIFrame_{this, kSubIFrame};
  ui::Check showTime_{this, kShowTime};
  ui::Check showTitle_{this, kShowTitle};
  ui::Edit title_{this, kTitle};
};

}  // namespace panel
