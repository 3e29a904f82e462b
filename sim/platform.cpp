#include "sim/platform.h"

#include <array>

namespace sim {
namespace {

std::array<Server*, 5> ServersOf(Platform& platform) {
  return {&platform.directory, &platform.query, &platform.data, &platform.media, &platform.upload};
}

}  // namespace

Platform::Platform(std::uint16_t port) : directory("127.0.0.1", port) { AnswerLookups(); }

void Platform::AnswerLookups() {
  const Bytes defaultAudioCodec = U32(0);
  ServerAddress uploadAddress = upload.Address();
  uploadAddress.serverId = kUploadServerId;

  directory.AnswerDatagram(kMediaLookup, 0, Join({Encode(media.Address()), defaultAudioCodec}));
  directory.AnswerDatagram(kDataLookup, 0, Encode(data.Address()));
  directory.AnswerDatagram(kUploadLookup, 0, Encode(uploadAddress));
  directory.AnswerDatagram(kQueryLookup, 0, Encode(query.Address()));
}

void Platform::StopRecording() {
  for (Server* server : ServersOf(*this)) server->StopRecording();
}

void Platform::Stop() {
  for (Server* server : ServersOf(*this)) server->Stop();
}

}  // namespace sim
