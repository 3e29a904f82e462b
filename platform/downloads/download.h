#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "core/library/exports.h"
#include "core/sync/host_callback.h"
#include "core/sync/work_thread.h"
#include "core/wire/cmd_header.h"
#include "kelpra/downloads.h"
#include "platform/downloads/replies.h"

namespace platform {

// One request to the login's directory server, repeated while it fails. It owns the request, the
// host's callbacks and the thread that makes them; a derived class hands on what the reply holds.
// The public functions are for the host's threads.
class CIDownload : public core::HostObject {
 public:
  void SetMsgCallBack(void* user, DownMsgCallBack callback) { onMessage_.Set(user, callback); }
  void SetSectionCallBack(void* user, DownSectionCallBack callback) {
    onSection_.Set(user, callback);
  }
  void SetDataCallBack(void* user, DownDataCallBack callback) { onData_.Set(user, callback); }

  // False when the thread is still held, even after it has ended, or cannot be made.
  bool Start();
  // False when no thread was held. No callback runs or follows once it has returned.
  bool Stop() { return thread_.Stop(); }

  void OnClose() override { Stop(); }

 protected:
  CIDownload(core::Command command, core::Bytes body) : command_(command) { SetRequestBody(body); }

  // Any thread may call it; it holds from the next attempt on.
  void SetRequestBody(core::Bytes body);

  // Gives the host what an accepting reply holds. False, having given nothing, when it is too
  // short.
  virtual bool Parse(core::Buffer body) = 0;
  virtual bool ReportsSuccess() const { return true; }

  // For Parse. A stop ends a long list at the record that it has reached.
  bool NotifyRecords(const std::optional<DownRecords>& records) const;
  void NotifySections(const DownRecords& sections) const;
  void NotifyNumber(int code, std::uint32_t number) const;
  void NotifyReply(core::Bytes body) const;

 private:
  void DownProcess();
  std::uint32_t DoDownload();
  core::Buffer RequestBody() const;
  void NotifyFinish(std::uint32_t error) const;

  const core::Command command_;
  mutable std::mutex bodyLock_;
  core::Buffer body_;
  core::HostCallback<DownMsgCallBack> onMessage_;
  core::HostCallback<DownSectionCallBack> onSection_;
  core::HostCallback<DownDataCallBack> onData_;
  core::CWorkThread thread_;
};

}  // namespace platform
