#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "core/os/socket.h"
#include "core/sync/work_thread.h"

namespace media {

// Looks a name up on a thread of its own, so that a slow name server holds up neither the steps of
// other objects nor a Stop. One thread at a time asks; any may call IsBusy.
class HostLookup {
 public:
  struct Result {
    std::optional<os::Ipv4Address> address;  // nothing when the name was not found
  };

  // Nothing while the lookup is under way: ask again. A dotted address is answered at once.
  std::optional<Result> Resolve(const std::string& host);
  // While it is, destroying this object would wait.
  bool IsBusy() const { return busy_; }

 private:
  std::string host_;
  Result result_;
  std::atomic<bool> busy_ = false;
  core::CWorkThread thread_;
};

}  // namespace media
