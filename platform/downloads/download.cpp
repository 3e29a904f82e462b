#include "platform/downloads/download.h"

#include <new>

#include "core/net/transaction.h"
#include "platform/login/dir_login.h"
#include "platform/reconnect_count.h"

namespace platform {
namespace {

// Some callbacks carry a number in the place of their data pointer.
const void* AsPointer(std::uintptr_t number) { return reinterpret_cast<const void*>(number); }

}  // namespace

bool CIDownload::Start() {
  return thread_.Start([this] { DownProcess(); });
}

void CIDownload::SetRequestBody(core::Bytes body) {
  core::Buffer copy(body.begin(), body.end());
  const std::lock_guard lock(bodyLock_);
  body_ = std::move(copy);
}

core::Buffer CIDownload::RequestBody() const {
  const std::lock_guard lock(bodyLock_);
  return body_;
}

void CIDownload::DownProcess() {
  std::uint32_t error = DOWN_ERR_REQUEST;
  for (int left = ReconnectCount(); left > 0 && error != 0 && !thread_.IsStopping(); --left) {
    error = DoDownload();
  }
  if (!thread_.IsStopping() && (error != 0 || ReportsSuccess())) NotifyFinish(error);
}

// Returns the attempt's error, or 0.
std::uint32_t CIDownload::DoDownload() {
  try {
    const CIDirLogin& login = CIDirLogin::Instance();
    const core::Buffer body = RequestBody();
    auto reply = core::TcpTransactHost(login.GetServer(), {command_, login.GetSession(), body},
                                       thread_.StopEvent());
    if (!reply) return DOWN_ERR_REQUEST;
    if (reply->result != 0) return reply->result;
    return Parse(std::move(reply->body)) ? 0 : DOWN_ERR_REQUEST;
  } catch (const std::bad_alloc&) {
    return DOWN_ERR_REQUEST;
  }
}

bool CIDownload::NotifyRecords(const std::optional<DownRecords>& records) const {
  if (!records) return false;
  for (const DownRecord& record : *records) {
    if (thread_.IsStopping()) break;
    onMessage_.CallIfUserSet(record.kind, record.bytes.data());
  }
  return true;
}

void CIDownload::NotifySections(const DownRecords& sections) const {
  for (const DownRecord& section : sections) {
    onSection_.CallIfUserSet(DOWN_MSG_RECORD, section.kind, section.bytes.data());
  }
}

void CIDownload::NotifyNumber(int code, std::uint32_t number) const {
  onMessage_.CallIfUserSet(code, AsPointer(number));
}

void CIDownload::NotifyReply(core::Bytes body) const {
  // Even an empty reply has an address.
  const void* data = body.empty() ? static_cast<const void*>("") : body.data();
  onData_.Call(DOWN_MSG_DONE, data, static_cast<int>(body.size()));
}

void CIDownload::NotifyFinish(std::uint32_t error) const {
  const int code = error == 0 ? DOWN_MSG_DONE : DOWN_MSG_FAILED;
  NotifyNumber(code, error);
  onSection_.CallIfUserSet(code, DOWN_NO_SECTION, AsPointer(error));
  onData_.CallIfUserSet(code, nullptr, 0);
}

}  // namespace platform
