#include "panel/pages/query_page.h"

#include "panel/config/commands.h"
#include "panel/lang/lang_file.h"
#include "panel/manager/config_manage.h"
#include "panel/pages/page_helpers.h"

namespace panel {
namespace {

constexpr int kChannels = 4;
constexpr std::uint8_t kRecordTypes = 0x7F;
constexpr std::uint8_t kSnapshotTypes = 0x1F;
// Posted to the page itself: the next batch is asked for once the current reply is handled.
constexpr UINT WM_QUERY_NEXT_BATCH = WM_APP + 0x0A;

enum TextId : int {
  kTextName = 1559,  // only the language file has the three texts of the record columns
  kTextStart = 1561,
  kTextEnd = 1562,
  kTextTimeRecord = 52970,
  kTextAlarmRecord = 52971,
  kTextAllRecords = 52972,
  kTextSnapshotTime = 52976,
  kTextSnapshotType = 1951,
};

CfgDateTime Join(const SYSTEMTIME& date, const SYSTEMTIME& time) {
  return {date.wYear,
          static_cast<std::uint8_t>(date.wMonth),
          static_cast<std::uint8_t>(date.wDay),
          static_cast<std::uint8_t>(time.wHour),
          static_cast<std::uint8_t>(time.wMinute),
          static_cast<std::uint8_t>(time.wSecond)};
}

}  // namespace

void FileQueryPage::OnInitPage() {
  // A four-digit year: the search's date is read from the picker itself, not from its text.
  date_.SetFormat(L"yyyy-MM-dd");
  start_.SetFormat(L"HH:mm:ss");
  end_.SetFormat(L"HH:mm:ss");
  date_.Set(TodayAt(0, 0, 0));
  start_.Set(TodayAt(0, 0, 0));
  end_.Set(TodayAt(23, 59, 59));

  results_.DeleteAllRows();
  results_.DeleteAllColumns();
  AddColumns(results_.ClientWidth());
  results_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES);

  type_.Clear();
  for (const std::wstring& item : TypeItems()) type_.Add(item);
  type_.Select(0);
  OnClick(kQuery, [this] { manager().ReadPage(index(), 1); });
}

// Showing a query page reads nothing: the user starts the search.
void FileQueryPage::OnFirstShow() { FillChannels(); }

void FileQueryPage::FillChannels() const {
  FillNumberedList(channel_, kTextChannel, manager().DeviceInfo().videoInputs, kChannels);
}

void FileQueryPage::BuildQuery(bool reset) {
  const SYSTEMTIME date = date_.Get();
  if (reset) {
    results_.DeleteAllRows();
    search_.Reset();
  }
  query_ = {};
  query_.channel = static_cast<std::uint8_t>(channel_.Selection());
  query_.typeMask = typeMask_;  // the type list's choice is not part of the request
  query_.start = Join(date, start_.Get());
  query_.end = Join(date, end_.Get());
  query_.firstIndex = search_.NextIndex();
}

// A failed request ends the search quietly with the rows received so far.
void FileQueryPage::Load(int flag) {
  BuildQuery(flag != 0);
  const auto reply =
      manager().Request(command_, {reinterpret_cast<const std::uint8_t*>(&query_), sizeof query_});
  if (!reply) return;
  AddRows(*reply);
  if (search_.WantsMore() && hwnd()) PostMessageW(hwnd(), WM_QUERY_NEXT_BATCH, 0, 0);
}

std::optional<INT_PTR> FileQueryPage::OnMessage(UINT message, WPARAM, LPARAM) {
  if (message != WM_QUERY_NEXT_BATCH) return {};
  manager().ReadPage(index(), 0);
  return 0;
}

CPageQueryRecordDlg::CPageQueryRecordDlg()
    : FileQueryPage(PAGE_QUERY_RECORD, 178, CFG_QUERY_RECORD_FILES, kRecordTypes) {}

void CPageQueryRecordDlg::AddColumns(int width) const {
  const int quarter = width / 4 - 1;
  results_.AddColumn(LangText(kTextName), quarter + 30);
  results_.AddColumn(LangText(kTextStart), quarter);
  results_.AddColumn(LangText(kTextEnd), quarter);
  results_.AddColumn(LangText(kTextFileSize), quarter - 35);
}

std::vector<std::wstring> CPageQueryRecordDlg::TypeItems() const {
  return {LangText(kTextTimeRecord), LangText(kTextAlarmRecord), LangText(kTextAllRecords)};
}

void CPageQueryRecordDlg::AddRows(std::span<const std::uint8_t> reply) {
  for (const CfgVideoFile& file : search_.Take<CfgVideoFile>(reply)) {
    const int row = results_.AddRow(FileName(file.path.view()));
    results_.SetCell(row, 1, FormatTime(file.start));
    results_.SetCell(row, 2, FormatTime(file.end));
    results_.SetCell(row, 3, std::to_wstring(file.size));
  }
}

CPageQuerySnapshot::CPageQuerySnapshot()
    : FileQueryPage(PAGE_QUERY_SNAPSHOT, 179, CFG_QUERY_SNAPSHOT_FILES, kSnapshotTypes) {}

void CPageQuerySnapshot::OnShow(bool shown) {
  FileQueryPage::OnShow(shown);
  if (shown) FillChannels();
}

void CPageQuerySnapshot::AddColumns(int width) const {
  const int third = width / 3 - 1;
  results_.AddColumn(LangText(kTextName), third + 20);
  results_.AddColumn(LangText(kTextSnapshotTime), third);
  results_.AddColumn(LangText(kTextFileSize), third - 20);
}

std::vector<std::wstring> CPageQuerySnapshot::TypeItems() const {
  return {LangText(kTextSnapshotType)};
}

void CPageQuerySnapshot::AddRows(std::span<const std::uint8_t> reply) {
  for (const CfgSnapshotFile& file : search_.Take<CfgSnapshotFile>(reply)) {
    const int row = results_.AddRow(FileName(file.path.view()));
    results_.SetCell(row, 1, FormatTime(file.time));
    results_.SetCell(row, 2, std::to_wstring(file.size));
  }
}

const PageRegistration<CPageQueryRecordDlg> kQueryRecordPage;
const PageRegistration<CPageQuerySnapshot> kQuerySnapshotPage;

}  // namespace panel
