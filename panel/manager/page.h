#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "panel/ui/dialog.h"

namespace panel {

class CConfigManage;

// Index of each page in the manager, as the device's tools number them.
enum PageIndex : int {
  PAGE_SYSINFO = 0,
  PAGE_NORMAL = 1,
  PAGE_NETWORK = 2,
  PAGE_WIFI = 3,
  PAGE_3G = 4,
  PAGE_ENCODE = 5,
  PAGE_RECORD = 6,
  PAGE_QUERY_RECORD = 7,
  PAGE_ALARM = 8,
  PAGE_QUERY_SNAPSHOT = 9,
  PAGE_COM = 10,
  PAGE_MIDWARE_DTU = 11,
  PAGE_MAINTEN = 12,
  PAGE_AUDIO = 13,
  PAGE_ENERGY = 14,
  PAGE_COUNT = 15,
};

// One GET of a page: the device's record for `code` into `record`.
struct Read {
  std::uint32_t code;
  void* record;
  std::size_t size;
  int channel = 0;  // 1 and up: the request names channel - 1
  int sub = 0;      // the stream, for CFG_GET_VIDEO_ENCODE

  template <class Record>
  static Read Of(std::uint32_t code, Record& record, int channel = 0, int sub = 0) {
    return {code, &record, sizeof record, channel, sub};
  }
};

// One SET of a page. It goes out only when `source`, the record that a GET filled, has been read
// successfully (for its channel); otherwise the user is told once to refresh, unless `quiet`.
struct Write {
  std::uint32_t code;
  std::span<const std::uint8_t> payload;
  const void* source;
  bool quiet = false;

  template <class Record>
  static Write Of(std::uint32_t code, const Record& record, bool quiet = false) {
    return {code, {reinterpret_cast<const std::uint8_t*>(&record), sizeof record}, &record, quiet};
  }
};

// The base of the pages: a child dialog of the panel that reads its records when it is first
// shown and on Refresh, shows them, and on Set collects and checks them. A page declares which
// records it reads (Reads), how it shows them (Show), and what it writes (Collect):
//
//   class CPageMaintenDlg final : public Page {
//    public:
//     CPageMaintenDlg() : Page(PAGE_MAINTEN, kTemplate) {}
//     std::vector<Read> Reads() override { return {Read::Of(CFG_GET_MAINTEN, record_)}; }
//     void Show() override;
//     std::vector<Write> Collect() override;
//     ...
//   };
class Page : public ui::Dialog {
 public:
  Page(PageIndex index, int templateId) : index_(index), templateId_(templateId) {}

  PageIndex index() const { return index_; }

  // Makes the hidden window as a child of the panel: the language pass, then OnInit.
  bool CreatePage(CConfigManage& manager);
  // The page's text in the tree: its title from the language file.
  virtual std::wstring TreeText() const;

  // The GETs of the page, in order; asked anew for each read, so a channel can be chosen.
  virtual std::vector<Read> Reads() { return {}; }
  // Records → controls; runs after every read, whatever it gave.
  virtual void Show() {}
  // Reads the records and shows them; `flag` is the query pages' own. Only the query pages,
  // which have no records, replace it.
  virtual void Load(int flag);
  // Controls → records, with the checks; the SETs of the rows that were accepted, in order. A
  // rejected row has told the user (Reject) and is left out. Nothing for a page without Set.
  virtual std::vector<Write> Collect() { return {}; }

 protected:
  // After the language pass: fill the combos, set limits, bind the handlers.
  virtual void OnInitPage() {}
  // The energy page has no language pass: its captions are those of its template.
  virtual bool HasLanguagePass() const { return true; }
  // The first time the page is shown; the default reads the page.
  virtual void OnFirstShow();
  void OnShow(bool shown) override;

  // Tells the user why an input was refused (the text of a string id, captioned "提示") and
  // returns false, so a check reads:  if (port == 0) return Reject(kBadPort);
  bool Reject(int stringId) const;

  CConfigManage& manager() const { return *manager_; }

 private:
  void OnInit() final;

  const PageIndex index_;
  const int templateId_;
  CConfigManage* manager_ = nullptr;
  char title_[32] = {};
  bool loaded_ = false;
};

// Makes the panel build one page of this class. Each page's .cpp holds one, at namespace scope:
//
//   const PageRegistration<CPageMaintenDlg> kMaintenance;
using PageFactory = std::function<std::unique_ptr<Page>()>;
void RegisterPage(PageFactory factory);
const std::vector<PageFactory>& RegisteredPages();

template <class PageClass>
struct PageRegistration {
  PageRegistration() {
    RegisterPage([] { return std::make_unique<PageClass>(); });
  }
};

}  // namespace panel
