#include "media/audio/io_talkback.h"

#include <algorithm>
#include <array>

#include "core/os/clock.h"
#include "talvir.h"

namespace media {
namespace {

constexpr int kBacklogLimitMs = 800;
constexpr std::size_t kFifoFrames = 150;
constexpr std::size_t kFifoBytes = 24000;
constexpr std::size_t kFewestFramesPerSend = 4;
constexpr std::size_t kMostFramesPerSend = 5;
constexpr int kLongestEncoded = 2048;  // a frame or the head

using Encoded = std::array<std::uint8_t, kLongestEncoded>;

bool Fits(int length) { return length >= 0 && length <= kLongestEncoded; }

}  // namespace

CIOTalkback::CIOTalkback(MediaRequestKind kind) : CIOAudio(kind), fifo_(kFifoFrames, kFifoBytes) {}

CIOTalkback::CIOTalkback(std::string_view deviceId, int channel) : CIOTalkback(MEDIA_REQ_TALKBACK) {
  SetDevice(deviceId, channel, 0);
}

bool CIOTalkback::StartTalkback() {
  return Start([this] {
    ClientHandle capture = 0;
    DUVEN_OpenAudioCapture(DUVEN_GetDecHandle(), &capture, this, DoAudioCaptureCallBack);
    if (!capture) return false;
    capture_.Adopt(capture);
    OpenPlayer(TALVIR_AUDIO_PROMPT, kBacklogLimitMs);
    return true;
  });
}

void CIOTalkback::OnStop() {
  capture_.Close();
  encoder_.Close();
  CIOAudio::OnStop();
}

void CLIENT_CALL CIOTalkback::DoAudioCaptureCallBack(const std::uint8_t* pcm, std::uint32_t length,
                                                     void* object) {
  static_cast<CIOTalkback*>(object)->OnAudioCapture({pcm, length});
}

void CIOTalkback::OnAudioCapture(core::Bytes pcm) {
  const std::lock_guard lock(encoderLock_);
  Encoded frame;
  int length = kLongestEncoded;
  const int result = encoder_.Use(DUVEN_AudioEncoderFrame, pcm.data(), static_cast<int>(pcm.size()),
                                  frame.data(), &length);
  if (result != CLIENT_OK || !Fits(length)) return;

  // Devices expect the microseconds to wrap at 32 bits.
  const AudioFrameHeader header{.length = static_cast<std::uint32_t>(length),
                                .stampLow = os::TickCount() * 1000};
  if (fifo_.PushFrame(header, frame.data())) return;
  // Speech that has waited so long is of no use any more.
  fifo_.Reset();
  fifo_.PushFrame(header, frame.data());
}

void CIOTalkback::OnStreamStart() {
  CIOAudio::OnStreamStart();
  const std::lock_guard lock(encoderLock_);
  fifo_.Reset();
  OpenEncoder();

  Encoded head;
  int length = kLongestEncoded;
  const int result = encoder_.Use(DUVEN_AudioEncoderHead, head.data(), &length);
  unsentHead_.emplace(head.begin(),
                      head.begin() + (result == CLIENT_OK && Fits(length) ? length : 0));
}

void CIOTalkback::OpenEncoder() {
  encoder_.Close();
  const int codec = audioCodec() != 0 ? static_cast<int>(audioCodec()) : TALVIR_CODEC_G726_40K;
  ClientHandle encoder = 0;
  DUVEN_OpenAudioEncoder(DUVEN_GetDecHandle(), &encoder, codec);
  encoder_.Adopt(encoder);
}

void CIOTalkback::OnStreaming() {
  if (const auto head = std::exchange(unsentHead_, std::nullopt)) {
    session().Send(
        core::Concat(core::PackStreamHeader(core::STREAM_TYPE_AUDIO_HEAD, head->size()), *head));
  } else if (fifo_.GetCount() >= kFewestFramesPerSend) {
    SendFrames();
  }
}

void CIOTalkback::SendFrames() {
  constexpr std::size_t kOverhead = sizeof(core::StreamHeader) + sizeof(AudioFrameHeader);
  PoolBuffer buffer;
  Encoded frame;
  for (std::size_t count = 0; count < kMostFramesPerSend && buffer.Room() >= kOverhead; ++count) {
    const std::size_t room = std::min(frame.size(), buffer.Room() - kOverhead);
    const auto header = fifo_.PopFrame({frame.data(), room});
    if (!header) break;
    const std::size_t payloadSize = sizeof *header + header->length;
    buffer.Append(core::AsBytes(core::PackStreamHeader(core::STREAM_TYPE_AUDIO, payloadSize)));
    buffer.Append(core::AsBytes(*header));
    buffer.Append({frame.data(), header->length});
  }
  session().Send(buffer);
}

}  // namespace media
