#include "media/live/real_play.h"

#include "core/base/fmt_string.h"
#include "media/rtsp/sess_rtsp.h"

namespace media {
namespace {

constexpr std::size_t kMostPtzCommands = 5;
constexpr std::size_t kLongestPtzText = 31;

}  // namespace

CIORealPlay::CIORealPlay(std::string_view deviceId, int channel, int streamType)
    : CIOBase({.requestKind = MEDIA_REQ_VIDEO}) {
  SetDevice(deviceId, channel, streamType);
}

bool CIORealPlay::StartRealPlay(void* window) {
  return Start([&] {
    view_.StartView(window);
    return true;
  });
}

// A view may be open without a stream.
void CIORealPlay::OnClose() {
  Stop();
  view_.StopView();
}

void CIORealPlay::PlaySound(bool on) {
  if (on) openAudioSent_ = false;
  sound_ = on;
  view_.play().Use(on ? DUVEN_PlaySound : DUVEN_StopSound);
}

bool CIORealPlay::PtzCtrl(PtzCmd command) {
  if (!IsStreaming()) return false;
  const std::lock_guard lock(ptzLock_);
  if (ptzQueue_.size() == kMostPtzCommands) ptzQueue_.pop_front();
  ptzQueue_.push_back(command);
  return true;
}

std::shared_ptr<CSessMedia> CIORealPlay::CreateSession() {
  return std::make_shared<CSessRTSP>(static_cast<SessionOwner&>(*this), GetReqRecord(),
                                     [this](const MediaFrame& frame) { OnRecvFrame(frame); });
}

void CIORealPlay::OnRecvFrame(const MediaFrame& frame) {
  view_.InputFrame(frame);
  NotifyData(frame.bytes, frame.type, frame.stamp);
}

void CIORealPlay::OnStreamStart() {
  openAudioSent_ = false;
  view_.WaitForKeyFrame();
  const std::lock_guard lock(ptzLock_);
  ptzQueue_.clear();
}

void CIORealPlay::OnStreaming() {
  SendOpenAudio();
  SendPtzCmd();
}

void CIORealPlay::SendOpenAudio() {
  if (sound_ && !openAudioSent_.exchange(true)) SendSetParam("OpenAudio", "1");
}

void CIORealPlay::SendPtzCmd() {
  std::unique_lock lock(ptzLock_);
  if (ptzQueue_.empty()) return;
  const PtzCmd command = ptzQueue_.front();
  ptzQueue_.pop_front();
  lock.unlock();
  const auto text = core::CFmtString::Format("%d,%d,%d", command.a, command.b, command.c);
  SendSetParam("PtzCtrl", text.GetData().substr(0, kLongestPtzText));
}

void CIORealPlay::SendSetParam(const std::string& name, const std::string& value) {
  static_cast<CSessRTSP&>(session()).SendSetParamReq(name, value);
}

}  // namespace media
