#include "panel/pages/general_page.h"

#include "panel/config/commands.h"
#include "panel/lang/lang_file.h"
#include "panel/manager/config_manage.h"

namespace panel {
namespace {

constexpr int kNameLimit = 32;  // what the user may type; the device's field holds more
constexpr wchar_t kDateFormat[] = L"yyy-MM-dd";
constexpr wchar_t kTimeFormat[] = L"HH:mm";

// Items of the language list, in this order.
enum LanguageItem : int { kItemChinese = 0, kItemEnglish = 1 };

CfgTime ToRecord(const SYSTEMTIME& time) {
  return {time.wYear,
          static_cast<std::uint8_t>(time.wMonth),
          static_cast<std::uint8_t>(time.wDay),
          static_cast<std::uint8_t>(time.wHour),
          static_cast<std::uint8_t>(time.wMinute),
          static_cast<std::uint8_t>(time.wSecond)};
}

}  // namespace

CPageNormalSetDlg::CPageNormalSetDlg() : Page(PAGE_NORMAL, kTemplateGeneral) {}

void CPageNormalSetDlg::OnInitPage() {
  language_.Clear();
  language_.Add(LangText(kTextChinese));
  language_.Add(LangText(kTextEnglish));
  standard_.Clear();
  standard_.Add(L"PAL");
  standard_.Add(L"NTSC");
  date_.SetFormat(kDateFormat);
  clock_.SetFormat(kTimeFormat);
  name_.SetLimit(kNameLimit);
  OnClick(kSetTime, [this] { OnSetTime(); });
  OnClick(kPcSync, [this] { OnPcSync(); });
}

std::vector<Read> CPageNormalSetDlg::Reads() {
  return {Read::Of(CFG_GET_TIME, time_), Read::Of(CFG_GET_DEVICE_INFO, manager().DeviceInfo())};
}

void CPageNormalSetDlg::Show() {
  const CfgDeviceInfo& info = manager().DeviceInfo();
  // Every language but English shows as Chinese, which Set then writes.
  language_.Select(info.language == LANGUAGE_ENGLISH ? kItemEnglish : kItemChinese);
  standard_.ShowIndex(info.videoStandard);
  name_.ShowText(info.name);
  serial_.ShowText(info.serial);
  ShowTime();
}

std::vector<Write> CPageNormalSetDlg::Collect() {
  CfgDeviceInfo& info = manager().DeviceInfo();
  standard_.CollectIndex(info.videoStandard);
  switch (language_.Selection()) {
    case kItemChinese: info.language = LANGUAGE_CHINESE; break;
    case kItemEnglish: info.language = LANGUAGE_ENGLISH; break;
    default: break;
  }
  name_.CollectText(info.name);
  // Never shown, yet written back: an unchanged serial number keeps all its bytes.
  serial_.CollectText(info.serial);
  return {Write::Of(CFG_SET_DEVICE_INFO, info)};
}

// The device's clock on today's PC date record, so that the fields the record lacks are valid.
// The pickers refuse a date such as the zeroed record's and keep what they showed.
void CPageNormalSetDlg::ShowTime() {
  SYSTEMTIME time;
  GetLocalTime(&time);
  time.wYear = time_.year;
  time.wMonth = time_.month;
  time.wDay = time_.day;
  time.wHour = time_.hour;
  time.wMinute = time_.minute;
  time.wSecond = time_.second;
  date_.Set(time);
  clock_.Set(time);
}

void CPageNormalSetDlg::OnPcSync() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  date_.Set(now);
  clock_.Set(now);
  SendTime(now);
}

// The pickers show minutes only, so the device's clock starts the minute at second 0.
void CPageNormalSetDlg::OnSetTime() {
  const SYSTEMTIME date = date_.Get();
  const SYSTEMTIME clock = clock_.Get();
  SYSTEMTIME picked = date;
  picked.wHour = clock.wHour;
  picked.wMinute = clock.wMinute;
  picked.wSecond = 0;
  SendTime(picked);
}

// The page's own record keeps what the device last reported.
void CPageNormalSetDlg::SendTime(const SYSTEMTIME& time) {
  const CfgTime record = ToRecord(time);
  manager().SetConfig(CFG_SET_TIME,
                      {reinterpret_cast<const std::uint8_t*>(&record), sizeof record});
}

const PageRegistration<CPageNormalSetDlg> kGeneralPage;

}  // namespace panel
