#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "panel/pages/query_records.h"

namespace panel {

// The progress of one file search: the device sends its matches in batches, each with the total,
// and is asked again from the first entry still missing until it has sent the total or sends an
// empty batch.
class FileSearch {
 public:
  void Reset() { received_ = total_ = 0; }
  std::uint32_t NextIndex() const { return received_ + 1; }
  std::uint32_t Received() const { return received_; }

  // The entries of one reply that lie within it: no more than its count says and no more than
  // its payload holds. Nothing when the reply is shorter than its head.
  template <class Entry>
  std::vector<Entry> Take(std::span<const std::uint8_t> payload) {
    last_ = 0;
    CfgFileQueryReply head;
    if (payload.size() < sizeof head) return {};
    std::memcpy(&head, payload.data(), sizeof head);
    total_ = head.total;
    const std::size_t fits = (payload.size() - sizeof head) / sizeof(Entry);
    std::vector<Entry> entries(std::min<std::size_t>(head.count, fits));
    std::memcpy(entries.data(), payload.data() + sizeof head, entries.size() * sizeof(Entry));
    last_ = static_cast<std::uint32_t>(entries.size());
    received_ += last_;
    return entries;
  }

  // After a reply: whether the device still owes entries and the last batch brought some.
  bool WantsMore() const { return received_ < total_ && last_ > 0; }

 private:
  std::uint32_t received_ = 0;
  std::uint32_t total_ = 0;
  std::uint32_t last_ = 0;
};

// The name of a device path: what follows its last '/', or all of it.
std::wstring FileName(std::string_view path);
// "2026-12-29 08:05:00".
std::wstring FormatTime(const CfgDateTime& time);

}  // namespace panel
