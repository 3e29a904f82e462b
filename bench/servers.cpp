#include "bench/servers.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include "bench/measure.h"
#include "kelpra.h"
#include "sim/services/commands.h"
#include "sim/services/live_video.h"
#include "sim/services/login.h"
#include "sim/services/recordings.h"

namespace bench {
namespace {

using namespace sim;

constexpr char kRecordingName[] = "/rec/one.krec";
constexpr std::size_t kBlockSize = 8192;
constexpr std::uint32_t kFileBlock = 2;

Bytes ReadClip(const char* path) {
  std::ifstream file(path, std::ios::binary);
  Require(file.is_open(), path);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Both forms are made beforehand, so that the server does the same work for curl as for us.
void ServeFile(Server& server) {
  const auto content = std::make_shared<Bytes>(Noise(kFileSize));
  const auto frames = std::make_shared<Bytes>();
  for (std::size_t offset = 0; offset < kFileSize; offset += kBlockSize) {
    Append(*frames, DataFrameBytes(offset, kFileBlock, Slice(*content, offset, kBlockSize)));
  }
  Append(*frames, FrameBytes(kEndFrame));

  server.OnRequest(kDownloadStream, [frames](const Packet& request, Connection& connection) {
    connection.Send(Answer(request));
    connection.Send(*frames);
  });
  server.OnOtherProtocol([content](Connection& connection) {
    connection.ReadUntil("\r\n\r\n");
    connection.Send(
        Text("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kFileSize) + "\r\n\r\n"));
    connection.Send(*content);
  });
}

void Serve(int link) {
  std::array<Platform, 5> all;
  auto& [fast, paced, standard, silent, mute] = all;
  for (Platform& platform : all) {
    platform.StopRecording();
    ServeLogin(platform, "BENCH");
  }
  const Bytes clip = ReadClip(kLiveClip);
  ServeLiveVideo(fast, {.h264 = clip, .paced = false, .standardRtpClock = true});
  ServeLiveVideo(paced, {.h264 = clip});
  ServeLiveVideo(standard, {.h264 = clip, .standardRtpClock = true});
  ServeCommands(fast);
  ServeRecordings(fast,
                  {{{.deviceId = kDevice, .name = kRecordingName, .endSecond = kRecordingSeconds}},
                   SplitPictures(ReadClip("clips/road.h264"))});
  ServeFile(fast.data);
  for (const Route lookup : {kMediaLookup, kDataLookup, kUploadLookup, kQueryLookup}) {
    mute.directory.OnDatagram(lookup, {});
  }

  const auto ports = [](const Platform& platform) {
    return Ports{platform.directory.port(), platform.media.port(), platform.data.port()};
  };
  Platforms platforms{ports(fast), ports(paced), ports(standard), ports(silent), ports(mute)};
  send(link, &platforms, sizeof platforms, 0);
  recv(link, &platforms, 1, 0);
}

}  // namespace

ServerProcess::ServerProcess() {
  int ends[2];
  Require(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0, "socketpair");
  child_ = fork();
  if (child_ == 0) {
    close(ends[0]);
    Serve(ends[1]);
    _exit(0);
  }
  close(ends[1]);
  link_ = ends[0];
  Require(recv(link_, &platforms_, sizeof platforms_, MSG_WAITALL) > 0, "starting the servers");
}

ServerProcess::~ServerProcess() {
  close(link_);
  waitpid(child_, nullptr, 0);
}

SrchFileRecord TheRecording() {
  SrchFileRecord file{};
  std::strcpy(file.name, kRecordingName);
  std::strcpy(file.deviceId, kDevice);
  return file;
}

void LogIn(const Ports& platform) {
  Journal<int> codes;
  KELPRA_RegLoginMsg(&codes,
                     [](int code, void* user) { static_cast<Journal<int>*>(user)->Add(code); });
  KELPRA_LoginDirSvr(kHost, platform.directory, "bench", "bench", "", 0);
  const bool loggedIn = codes.Await(1) == std::vector<int>{GPS_LOGIN_SUC};
  KELPRA_RegLoginMsg(nullptr, nullptr);
  Require(loggedIn, "logging in");
}

}  // namespace bench
