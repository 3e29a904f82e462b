#include "media/playback/playback.h"

#include "core/log/debug_trace.h"

namespace media {
namespace {

constexpr ClientValue kDecoderQueueSize = 2097152;
constexpr int kPacedMode = 1;

// The decoder is kept this many pictures ahead, and gets at most as many frames in one step.
constexpr int kFramesAhead = 10;
// How much has to be cached before a playback that ran dry goes on.
constexpr std::uint32_t kBufferingMs = 10000;

constexpr std::uint32_t kIFrameSwitch = 1;

struct IFrameCtrlRecord {
  std::uint32_t setting;
  std::int32_t iframeOnly;
};
static_assert(sizeof(IFrameCtrlRecord) == 8);

core::Buffer PackIFrameCtrl(int iframeOnly) {
  const IFrameCtrlRecord record{kIFrameSwitch, iframeOnly};
  return core::Concat(core::PackStreamHeader(core::STREAM_TYPE_IFRAME_CTRL, sizeof record), record);
}

}  // namespace

bool CPlayback::StartPlayback(const SrchFileRecord& file, const PlaybackOptions& options,
                              void* window) {
  return Start([&] {
    const std::lock_guard lock(lock_);
    buffering_ = false;
    if (window) OpenDecoder(window, options.iframeOnly);
    return stream_.Open(file, options);
  });
}

void CPlayback::OpenDecoder(void* window, int iframeOnly) {
  ClientHandle play = 0;
  DUVEN_OpenPlayHandle(0, &play);
  play_.Adopt(play);
  DUVEN_OpenStream(play, 0, 0, kDecoderQueueSize);
  DUVEN_SetStreamMode(play, kPacedMode);
  DUVEN_SetPlayWnd(play, window);
  DUVEN_SetPlayIFrame(play, iframeOnly);
}

void CPlayback::OnStop() {
  play_.Close();
  const std::lock_guard lock(lock_);
  stream_.Close();
}

void CPlayback::Pause(int pause) {
  const std::lock_guard lock(lock_);
  paused_ = pause != 0;
  play_.Use(DUVEN_Pause, pause);
}

bool CPlayback::SetPlayTime(std::uint32_t position) {
  const std::lock_guard lock(lock_);
  if (!stream_.Seek(position)) return false;
  play_.Use(DUVEN_ResetStream);
  return true;
}

void CPlayback::SetPlayIFrame(int iframeOnly) {
  const std::lock_guard lock(lock_);
  stream_.SetIFrameOnly(iframeOnly);
  play_.Use(DUVEN_SetPlayIFrame, iframeOnly);
}

std::uint32_t CPlayback::GetPlayTime() {
  const std::lock_guard lock(lock_);
  std::uint64_t shownStamp = 0;
  play_.Use(DUVEN_GetPlayStamp, &shownStamp);
  return stream_.PlayedPosition(shownStamp);
}

std::uint32_t CPlayback::GetDownTime() {
  const std::lock_guard lock(lock_);
  return stream_.ReceivedPosition();
}

core::Buffer CPlayback::FillAddrReq() const {
  const std::lock_guard lock(lock_);
  return core::Concat(stream_.Request());
}

core::Buffer CPlayback::FillStreamReq() {
  const std::lock_guard lock(lock_);
  return core::Concat(stream_.BeginStream());
}

bool CPlayback::IsStreamCurrent() const {
  const std::lock_guard lock(lock_);
  return stream_.IsCurrent();
}

void CPlayback::OnRecvPack(const core::StreamFrame& frame) {
  switch (frame.type) {
    case core::STREAM_TYPE_DATA:
      if (const auto data = core::ReadDataFrame(frame)) {
        const std::lock_guard lock(lock_);
        stream_.OnDataFrame(*data);
      }
      break;
    case core::STREAM_TYPE_END:
      if (IsStreamCurrent() && NotifyMsg(MEDIA_MSG_END_OF_DATA)) SetEndOfData();
      break;
    case core::STREAM_TYPE_STATUS:
      if (IsStreamCurrent() && NotifyMsg(MEDIA_MSG_STREAM_ERR)) OnStatus();
      break;
    case core::STREAM_TYPE_KEEPALIVE: SendKeepAlive(); break;
    default: core::DebugTrace("CPlayback, unkown pack[%d]", frame.type);
  }
}

void CPlayback::OnStatus() {
  Restart();
  if (IsEndOfData()) return;
  // The next stream repeats the file from the start position.
  const std::lock_guard lock(lock_);
  stream_.StartOver();
  play_.Use(DUVEN_ResetStream);
}

void CPlayback::OnStreaming() {
  std::unique_lock lock(lock_);
  const bool current = stream_.IsCurrent();
  const bool playedOut = current && !FeedDecoder();
  const auto iframeOnly = stream_.TakeIFrameChange();
  lock.unlock();

  if (iframeOnly) session().Send(PackIFrameCtrl(*iframeOnly));
  if (!current) Reconnect();
  if (playedOut && NotifyMsg(MEDIA_MSG_PLAY_FINISHED)) StopSelf();
}

// False when the data has ended and its last picture has been shown.
bool CPlayback::FeedDecoder() {
  if (paused_) return true;
  if (buffering_ && !IsEndOfData() && !stream_.cache().IsBuffered(kBufferingMs)) return true;

  int queued = 0;
  play_.Use(DUVEN_GetVideoFrameNum, &queued);
  int fed = 0;
  while (queued < kFramesAhead && fed < kFramesAhead && FeedFrame()) ++fed;

  buffering_ = fed == 0 && queued == 0;
  return !(buffering_ && IsEndOfData());
}

bool CPlayback::FeedFrame() {
  const auto frame = stream_.cache().ReadFrame();
  if (!frame) return false;
  std::uint32_t frameType = 0;
  DUVEN_GetFrmType(0, frame->tag, &frameType);
  play_.Use(DUVEN_InputFrameData, frame->bytes.data(), static_cast<int>(frame->bytes.size()),
            frameType, static_cast<std::uint32_t>(frame->stamp),
            static_cast<std::uint32_t>(frame->stamp >> 32));
  return true;
}

}  // namespace media
