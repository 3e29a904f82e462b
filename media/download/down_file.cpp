#include "media/download/down_file.h"

#include "media/search/srch_file.h"

namespace media {
namespace {

constexpr std::uint32_t kFileDataFrame = 2;

struct DownFileReqRecord {
  core::StreamRequestKind kind;
  core::DeviceId deviceId;
  core::FixedText<256> name;
  std::uint32_t valueA;
  std::uint32_t valueB;
  core::DeviceId fileDeviceId;
  std::uint32_t valueC;
  std::uint32_t valueD;
  std::uint32_t valueE;
  std::uint32_t valueF;
  std::uint32_t valueG;
  std::uint32_t reserved1;
  std::uint32_t resumeOffset;
  std::uint32_t reserved2;
};
static_assert(sizeof(DownFileReqRecord) == 364);

DownFileReqRecord MakeRequest(const SrchFileRecord& file, std::uint32_t resumeOffset) {
  return {.kind = core::STREAM_REQ_DOWN_FILE,
          .deviceId = DeviceOf(file),
          .name = NameOf(file),
          .valueA = file.valueA,
          .valueB = file.valueB,
          .fileDeviceId = DeviceOf(file),
          .valueC = file.valueC,
          .valueD = file.valueD,
          .valueE = file.valueE,
          .valueF = file.valueF,
          .valueG = file.valueG,
          .resumeOffset = resumeOffset};
}

}  // namespace

bool CIDownFile::StartDownFile(const SrchFileRecord& file, const char* localPath) {
  const core::CAutoLock lock(openLock_);
  const bool started = StartWith([&] {
    localFile_.emplace(localPath, [this](std::uint32_t end) { NotifyMsg(RECV_MSG_PROGRESS, end); });
    if (!localFile_->IsOpen()) return false;
    file_ = file;
    SetRequest(MakeRequest(file_, localFile_->Length()));
    return true;
  });
  if (!started) CloseIdleFile();
  return started;
}

void CIDownFile::StopDownFile() {
  Stop();
  CloseIdleFile();
}

void CIDownFile::CloseIdleFile() {
  const core::CAutoLock lock(openLock_);
  if (!thread().IsHeld()) localFile_.reset();
}

void CIDownFile::DoReconnect() { SetRequest(MakeRequest(file_, localFile_->Length())); }

void CIDownFile::OnRecvData(const core::DataFrame& frame) {
  if (frame.words.kind != kFileDataFrame) return;
  if (!localFile_->Add(frame.words.value, frame.data)) Fail(NET_ERR_FILE_WRITE);
}

void CIDownFile::OnBlockDone() {
  if (!localFile_->Flush()) Fail(NET_ERR_FILE_WRITE);
}

}  // namespace media
