#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "kelpra.h"
#include "sim/journal.h"
#include "sim/services/audio.h"
#include "sim/services/commands.h"
#include "sim/services/device_config.h"
#include "sim/services/downloads.h"
#include "sim/services/live_video.h"
#include "sim/services/login.h"
#include "sim/services/queries.h"
#include "sim/services/recordings.h"
#include "sim/services/uploads.h"
#include "sim/services/vehicles.h"
#include "tests/harness/files.h"
#include "tests/soak/content.h"
#include "tests/soak/families.h"

namespace soak {
namespace {

using namespace sim;

constexpr char kSession[] = "SOAK-SESSION";
constexpr std::uint32_t kTaskSteps = 4;

Content& Made() {
  static Content content;
  return content;
}

Bytes ReadClip(const std::string& name) {
  std::ifstream file("clips/" + name, std::ios::binary);
  if (!file) throw std::runtime_error("no clip " + name + " in the current folder");
  return {std::istreambuf_iterator<char>(file), {}};
}

Bytes Coded(std::uint8_t code, const Bytes& record) { return Join({U8(code), record}); }

std::atomic<bool> g_channelStopped = false;
std::atomic<bool> g_loggedOut = false;
Journal<int> g_logins;

// Commands that the channel reports after their handles have gone.
void CLIENT_CALL Release(MCMessage* message, void*) {
  if (g_channelStopped) TheTally().Late("the command channel");
  KELPRA_MCReleaseMsg(message);
}

void CLIENT_CALL RecordLogin(int code, void*) {
  if (g_loggedOut) TheTally().Late("the login");
  g_logins.Add(code);
}

}  // namespace

const Content& TheContent() { return Made(); }

void MakeContent(const std::string& folder) {
  Content& content = Made();
  const Bytes device1 = Noise(DOWN_DEV_RECORD_SIZE, 41), device2 = Noise(DOWN_DEV_RECORD_SIZE, 42);
  const Bytes longDevice = Noise(DOWN_DEV_LONG_RECORD_SIZE, 43);
  content.deviceList = {Coded(DOWN_MSG_RECORD, device1), Coded(DOWN_MSG_RECORD, device2),
                        Coded(DOWN_MSG_LONG_RECORD, longDevice)};
  content.mapTable = {Coded(DOWN_MSG_MAP_TAB, Noise(DOWN_MAP_TAB_SIZE, 44)),
                      Coded(DOWN_MSG_MAP_LINE, Noise(DOWN_MAP_LINE_SIZE, 45))};
  content.uploadPath = folder + "upload.cfg";
  test::WriteFile(content.uploadPath, content.upload);
}

void Serve(Platform& platform, const std::string& folder) {
  MakeContent(folder);
  const Content& content = TheContent();
  platform.StopRecording();
  ServeLogin(platform, kSession);
  ServeCommands(platform);
  ServeVehicleStatus(platform, {{kDevice, content.status}, {kOtherDevice, content.otherStatus}},
                     content.statusRest);
  ServeAlarmQuery(platform, content.alarms);
  ServeTrackQuery(platform, content.points);
  const auto tail = [](const Bytes& coded) { return Slice(coded, 1); };
  ServeDownloads(platform,
                 {.appInfo = Text("soak"),
                  .deviceRecords = {tail(content.deviceList[0]), tail(content.deviceList[1])},
                  .longDeviceRecords = {tail(content.deviceList[2])},
                  .mapTabs = {tail(content.mapTable[0])},
                  .mapLines = {tail(content.mapTable[1])}});
  ServeFileUploads(platform, [](Bytes stored) {
    return stored == TheContent().upload ? kStoredName : kDamagedName;
  });
  ServeDeviceTasks(platform, kTaskSteps);
  ServeDeviceConfig(platform, content.config);
  const Bytes road = ReadClip("road.h264");
  ServeLiveVideo(platform, {.h264 = road, .g726 = ReadClip("tone.g726")});
  ServeAudio(platform, ReadClip("tone.g726"));
  ServeSnapshots(platform, content.snapshot);
  ServeRecordings(platform, {{{.deviceId = kDevice,
                               .name = kRecordingName,
                               .day = {2013, 8, 6},
                               .endSecond = kRecordingSeconds,
                               .content = std::make_shared<Bytes>(content.recording)}},
                             SplitPictures(road)});
}

std::array<Server*, 5> Servers(Platform& platform) {
  return {&platform.directory, &platform.media, &platform.data, &platform.upload, &platform.query};
}

void LogIn(const Platform& platform) {
  g_logins.Clear();
  g_loggedOut = false;
  g_channelStopped = false;
  KELPRA_Initialize();
  static int user;  // these callbacks are called only with a user value
  KELPRA_RegLoginMsg(&user, RecordLogin);
  KELPRA_LoginDirSvr(platform.directory.address().c_str(), platform.directory.port(), "soak",
                     "soak", "soak", 0);
  if (g_logins.Await(1) != std::vector<int>{GPS_LOGIN_SUC}) {
    throw std::runtime_error("the first login failed");
  }
  KELPRA_MCStartWork();
  KELPRA_MCRegMsgCB(&user, Release);
}

void LogOut() {
  KELPRA_MCStopWork();
  g_channelStopped = true;
  KELPRA_LogoutDirSvr();
  g_loggedOut = true;
  KELPRA_UnInitialize();
}

}  // namespace soak
