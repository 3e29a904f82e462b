#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "panel/config/commands.h"
#include "panel/config/device_info.h"
#include "panel/manager/page.h"
#include "panel/ui/dialog.h"

namespace panel {

// The panel: the page tree on the left, the current page on the right, Refresh and Set below.
// It owns one object of every page and is the only way to the host's configuration function.
// Runs on the host's user-interface thread.
class CConfigManage final : public ui::Dialog {
 public:
  CConfigManage();
  ~CConfigManage() override;

  // The panel's window over the whole client area of `parent`, showing the first page.
  bool CreatePanel(HWND parent);

  // Reads one record. On success (the host's result non-zero and the reply's checksum right)
  // the reply's payload fills the record, zero-padded when it is shorter; otherwise the record
  // stays as it was. The host's result, or -1 without a configuration function.
  int GetConfig(std::uint32_t code, void* record, std::size_t size, int channel = 0, int sub = 0);
  int GetConfig(const Read& read) {
    return GetConfig(read.code, read.record, read.size, read.channel, read.sub);
  }
  // Writes one record at once. The host's result, or -1 without a configuration function.
  int SetConfig(std::uint32_t code, std::span<const std::uint8_t> payload);
  // A GET whose answer is not a record (scans, queries, commands): the reply's payload, or
  // nothing when the host failed or the checksum is wrong.
  std::optional<std::vector<std::uint8_t>> Request(std::uint32_t code,
                                                   std::span<const std::uint8_t> payload = {});

  // Reads the records of the page and shows them.
  int ReadPage(int index, int flag = 1);
  void ShowPage(int index);
  Page* GetPage(int index) const;

  // Whether a GET filled the record (for the channel it was last read for); only such a record
  // may be written back.
  bool WasRead(const void* record) const;

  // The panel's one copy of the device information, held by the system-information page.
  CfgDeviceInfo& DeviceInfo();

 protected:
  void OnInit() override;
  void OnSize(int width, int height) override;
  void OnDestroy() override;

 private:
  struct Loaded {
    int channel;
    int sub;
  };
  // One call of the host's function: its result (-1 without one), and the reply's payload when
  // the host succeeded and the reply is a sound packet.
  struct Exchange {
    int result = -1;
    std::optional<std::vector<std::uint8_t>> payload;
  };

  void BuildPageTree();
  void OnSelectionChanged(NMHDR& header);
  void OnSet();
  Exchange Call(int op, std::uint32_t code, std::span<const std::uint8_t> payload);

  std::array<std::unique_ptr<Page>, PAGE_COUNT> pages_;
  int curPage_ = PAGE_SYSINFO;
  std::recursive_mutex lock_;           // held for each call of the host's function
  std::map<const void*, Loaded> read_;  // the records that a GET filled, for their channel
};

}  // namespace panel
