#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "panel/manager/page.h"
#include "panel/pages/file_search.h"
#include "panel/pages/query_records.h"
#include "panel/ui/controls.h"

namespace panel {

// A search of the files that the device holds for one channel and one day. The panel makes no
// window for these pages and puts them in no tree: they are kept ready, not offered.
class FileQueryPage : public Page {
 public:
  enum Id : int {
    kChannel = 1030,
    kType = 1554,
    kDate = 1555,
    kStart = 1556,
    kEnd = 1557,
    kResults = 1558,
    kQuery = 1563,
    kTextChannel = 52863,
    kTextFileSize = 52969,
  };

  // Flag 1 starts a new search, 0 asks for the next batch of the current one.
  void Load(int flag) override;

 protected:
  FileQueryPage(PageIndex index, int templateId, std::uint32_t command, std::uint8_t typeMask)
      : Page(index, templateId), command_(command), typeMask_(typeMask) {}

  void OnInitPage() override;
  void OnFirstShow() override;
  std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  virtual void AddColumns(int width) const = 0;
  virtual std::vector<std::wstring> TypeItems() const = 0;
  // Lists the entries of a reply that lie within it.
  virtual void AddRows(std::span<const std::uint8_t> reply) = 0;

  void FillChannels() const;

  ui::ListView results_{this, kResults};
  FileSearch search_;

 private:
  void BuildQuery(bool reset);

  const std::uint32_t command_;
  const std::uint8_t typeMask_;
  CfgFileQuery query_{};
  ui::Combo channel_{this, kChannel};
  ui::Combo type_{this, kType};
  ui::DateTime date_{this, kDate};
  ui::DateTime start_{this, kStart};
  ui::DateTime end_{this, kEnd};
};

class CPageQueryRecordDlg final : public FileQueryPage {
 public:
  CPageQueryRecordDlg();

 protected:
  void AddColumns(int width) const override;
  std::vector<std::wstring> TypeItems() const override;
  void AddRows(std::span<const std::uint8_t> reply) override;
};

// The snapshot page fills its channel list at every show, not only the first.
class CPageQuerySnapshot final : public FileQueryPage {
 public:
  CPageQuerySnapshot();

 protected:
  void OnShow(bool shown) override;
  void AddColumns(int width) const override;
  std::vector<std::wstring> TypeItems() const override;
  void AddRows(std::span<const std::uint8_t> reply) override;
};

}  // namespace panel
