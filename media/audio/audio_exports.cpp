#include "core/library/exports.h"
#include "media/audio/io_broadcast.h"
#include "media/audio/io_real_audio.h"
#include "stravo/audio.h"

using core::BoundedText;
using core::CallObject;
using namespace media;

constexpr std::size_t kLongestId = sizeof(core::DeviceId) - 1;

int CLIENT_CALL STRAVO_RAOpenRealAudio(const char* deviceId, int channel, int streamType,
                                       ClientValue, ClientValue, ClientHandle* handle) {
  return core::OpenObject<CIORealAudio>(handle, BoundedText(deviceId, kLongestId), channel,
                                        streamType);
}

int CLIENT_CALL STRAVO_RAStartRealAudio(ClientHandle handle) {
  return CallObject(handle, &CIORealAudio::StartRealAudio);
}

int CLIENT_CALL STRAVO_RAStopRealAudio(ClientHandle handle) {
  return CallObject(handle, &CIOBase::Stop);
}

int CLIENT_CALL STRAVO_RAPlaySound(ClientHandle handle, int on) {
  return CallObject(handle, &CIOAudio::SetSound, on);
}

int CLIENT_CALL STRAVO_RASetVolume(ClientHandle handle, int volume) {
  return CallObject(handle, &CIOAudio::SetVolume, volume);
}

int CLIENT_CALL STRAVO_TBOpenTalkback(const char* deviceId, int channel, ClientValue,
                                      ClientHandle* handle) {
  return core::OpenObject<CIOTalkback>(handle, BoundedText(deviceId, kLongestId), channel);
}

int CLIENT_CALL STRAVO_TBStartTalkback(ClientHandle handle) {
  return CallObject(handle, &CIOTalkback::StartTalkback);
}

int CLIENT_CALL STRAVO_TBStopTalkback(ClientHandle handle) {
  return CallObject(handle, &CIOBase::Stop);
}

int CLIENT_CALL STRAVO_TBPlaySound(ClientHandle handle, int on) {
  return STRAVO_RAPlaySound(handle, on);
}

int CLIENT_CALL STRAVO_TBSetVolume(ClientHandle handle, int volume) {
  return STRAVO_RASetVolume(handle, volume);
}

int CLIENT_CALL STRAVO_BCOpenBroadcast(ClientHandle* handle) {
  return core::OpenObject<CIOBroadcast>(handle);
}

int CLIENT_CALL STRAVO_BCAddDevice(ClientHandle handle, const char* deviceId, int channel) {
  return CallObject(handle, &CIOBroadcast::AddDevice, BoundedText(deviceId, kLongestId), channel);
}

int CLIENT_CALL STRAVO_BCDelDevice(ClientHandle handle, const char* deviceId, int channel) {
  return CallObject(handle, &CIOBroadcast::DelDevice, BoundedText(deviceId, kLongestId), channel);
}

int CLIENT_CALL STRAVO_BCStartBroadcast(ClientHandle handle) {
  return STRAVO_TBStartTalkback(handle);
}

int CLIENT_CALL STRAVO_BCStopBroadcast(ClientHandle handle) {
  return STRAVO_TBStopTalkback(handle);
}
