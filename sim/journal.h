#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace sim {

// How long to wait for something that is expected. Only a failing test waits that long.
inline constexpr std::chrono::seconds kPatience{60};

// What has happened so far, in order. Any thread may add and read.
template <class Entry>
class Journal {
 public:
  using Entries = std::vector<Entry>;

  void Add(Entry entry) {
    const std::lock_guard lock(lock_);
    entries_.push_back(std::move(entry));
    changed_.notify_all();
  }

  Entries All() const {
    const std::lock_guard lock(lock_);
    return entries_;
  }

  std::size_t Count() const {
    const std::lock_guard lock(lock_);
    return entries_.size();
  }

  void Clear() {
    const std::lock_guard lock(lock_);
    entries_.clear();
  }

  // All entries, once they satisfy `enough` or patience has run out.
  template <class Predicate>
  Entries AwaitUntil(Predicate enough) const {
    std::unique_lock lock(lock_);
    changed_.wait_for(lock, kPatience, [&] { return enough(entries_); });
    return entries_;
  }

  Entries Await(std::size_t count) const {
    return AwaitUntil([count](const Entries& entries) { return entries.size() >= count; });
  }

 private:
  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  Entries entries_;
};

}  // namespace sim
