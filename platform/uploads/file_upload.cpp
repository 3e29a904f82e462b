#include "platform/uploads/file_upload.h"

#include <algorithm>
#include <bit>
#include <string>

namespace platform {
namespace {

template <class Description>
UploadRequest MakeRequest(UploadKind kind, const Description& file) {
  return std::bit_cast<UploadRequest>(FileUploadRequest<Description>{.kind = kind, .file = file});
}

}  // namespace

CIFileUpload::CIFileUpload(const UploadRequest& request, const char* path,
                           std::uint32_t announcedSize)
    : CIDataSend(request),
      path_(core::BoundedText(path, sizeof(UploadName))),
      announcedSize_(std::max<std::uint32_t>(announcedSize, 1)) {}

bool CIFileUpload::StartUpload() {
  return StartWith([this] {
    if (!OpenFile()) return false;
    const std::lock_guard lock(destLock_);
    serverId_ = 0;
    destName_ = {};
    return true;
  });
}

bool CIFileUpload::GetDestFileName(std::uint32_t* serverId, char* name) {
  if (!serverId || !name) return false;
  const std::lock_guard lock(destLock_);
  *serverId = serverId_;
  name[destName_.view().copy(name, UPLOAD_NAME_SIZE - 1)] = '\0';
  return true;
}

bool CIFileUpload::OpenFile() {
  os::File file = os::File::OpenToRead(std::string(path_.view()));
  const auto size = file ? file.Size() : std::nullopt;
  if (!size || *size > UINT32_MAX) return false;
  file_ = std::move(file);
  sizeAtStart_ = *size;
  return true;
}

void CIFileUpload::Process() {
  CIDataSend::Process();
  file_ = {};
}

void CIFileUpload::OnServerFound(const core::ServerAddrRecord& server) {
  const std::lock_guard lock(destLock_);
  serverId_ = server.serverId;
}

std::optional<CIDataSend::Piece> CIFileUpload::GetSendData(core::MutableBytes room) {
  const auto count = file_.ReadAt(position_, room);
  // A file that has shrunk meanwhile would be stored cut, just as after a failed read.
  if (!count || (*count == 0 && position_ < sizeAtStart_)) return std::nullopt;
  const Piece piece{position_, *count};
  position_ += static_cast<std::uint32_t>(piece.size);
  if (piece.size > 0) NotifyProgress(piece.offset, announcedSize_);
  return piece;
}

void CIFileUpload::OnRecvPack(const core::StreamFrame& frame) {
  if (frame.type != core::STREAM_TYPE_UPLOAD_RESULT) return;
  const auto stored = core::ReadRecord<UploadResult>(frame.payload);
  if (!stored) return;
  std::unique_lock lock(destLock_);
  destName_ = stored->destName;
  lock.unlock();
  Finish(stored->result);
}

CIParamFileUpload::CIParamFileUpload(const char* path)
    : CIParamFileUpload(
          path, static_cast<std::uint32_t>(os::File::OpenToRead(path).Size().value_or(0))) {}

CIParamFileUpload::CIParamFileUpload(const char* path, std::uint32_t size)
    : CIFileUpload(MakeRequest(UPLOAD_KIND_PARAM_FILE, size), path, size) {}

CIUpgradeFileUpload::CIUpgradeFileUpload(const UpgradeFileInfo& info, const char* path)
    : CIFileUpload(MakeRequest(UPLOAD_KIND_UPGRADE_FILE, info), path, info.fileSize) {}

}  // namespace platform
