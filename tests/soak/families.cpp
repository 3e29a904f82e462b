/*
 * Defines the kinds of client object that the soak runs, as a table of functions that open, start,
 * stop and close one of each. Opening registers the callbacks with a Life as their user pointer,
 * and the callbacks call Enter on it before they judge anything. Delivered data is gathered in the
 * Life and compared with TheContent at the end of a transfer, and the verdict goes to TheTally as
 * complete, failed or wrong. A failure is an ordinary outcome here, while a transfer that claims
 * success with the wrong bytes is not.
 */
#include "tests/soak/families.h"

#include <algorithm>
#include <cstring>

#include "kelpra.h"
#include "stravo.h"
#include "tests/harness/files.h"
#include "tests/soak/content.h"

namespace soak {
namespace {

using sim::Bytes;

// The recording, the search and the two queries share this date, so that a search asks for the day
// on which the recording lies.
constexpr ClientTime kDay{2013, 8, 2, 6};
constexpr int kCfgArgument = 5;
constexpr char kCfgFileName[] = "stored.cfg";

// The table registers the address of a Life as the user pointer, so the Life must stay where it is
// for as long as callbacks can come.
Life& Of(void* user) { return *static_cast<Life*>(user); }

// The names become rows of the tally. Codes without a name of their own share one row, so that
// they are still counted.
const char* MessageName(std::int32_t code) {
  switch (code) {
    case MEDIA_MSG_OK: return "ok";
    case MEDIA_MSG_STREAM_ACCEPTED: return "accepted";
    case MEDIA_MSG_END_OF_DATA: return "end-of-data";
    case MEDIA_MSG_PLAY_FINISHED: return "played";
    case MEDIA_MSG_CONNECT_FAIL: return "connect-failed";
    case MEDIA_MSG_REQ_ADDR_FAIL: return "lookup-failed";
    case MEDIA_MSG_STREAM_ERR: return "stream-error";
    default: return "other-message";
  }
}

// Makes a copy, so the result can be kept after the callback has returned. The count is taken on
// trust: the caller must know that so many bytes can be read.
Bytes BytesAt(const void* data, std::size_t count) {
  const auto* first = static_cast<const std::uint8_t*>(data);
  return Bytes(first, first + count);
}

SrchFileRecord TheRecording() {
  // Starts as zeros, so the fields that are not set below have a fixed value.
  SrchFileRecord file{};
  std::strcpy(file.name, kRecordingName);
  std::strcpy(file.deviceId, kDevice);
  file.year = kDay.year;
  file.month = kDay.month;
  file.day = kDay.day;
  file.valueB = kRecordingSeconds;
  // The length in bytes of the recording that OnFileDownload later expects to find on disk.
  file.valueC = static_cast<std::uint32_t>(TheContent().recording.size());
  file.valueF = 1;
  return file;
}

void Keep(Life& life, Bytes record) {
  // The same lock guards the records here and in FinishWith, which reads them from the callback
  // that ends a transfer.
  const std::lock_guard guard(life.lock);
  life.records.push_back(std::move(record));
}

// After a lost connection a transfer starts over, so the records of the last attempt end the list.
void FinishWith(Life& life, const std::vector<Bytes>& expected) {
  const std::lock_guard guard(life.lock);
  ++life.finished;
  const auto& got = life.records;
  // The size is compared first, because end() - expected.size() would otherwise point before the
  // first record. With three records expected and five received, two of them from a broken
  // attempt, the last three are compared. An empty list of expected records matches anything.
  const bool whole = got.size() >= expected.size() &&
                     std::equal(expected.begin(), expected.end(), got.end() - expected.size());
  if (whole) {
    TheTally().completions++;
    TheTally().Count(life.family->name, "complete");
  } else {
    TheTally().Wrong(life.family->name, std::to_string(got.size()) + " records");
  }
}

// A transfer that reports failure is counted and passed to Failed, but is not marked wrong. What
// it had received by then is not looked at, so callers may pass an empty list with it.
void Outcome(Life& life, bool finished, const std::vector<Bytes>& expected) {
  if (finished) return FinishWith(life, expected);
  TheTally().failures++;
  TheTally().Count(life.family->name, "failed");
  life.Failed();
}

// ---- libstravo's media objects ---------------------------------------------------------------

// Media objects report by their messages alone; the table shows which ones came.
void CLIENT_CALL OnMedia(std::int32_t code, void* user) {
  Life& life = Of(user);
  if (life.Enter()) TheTally().Count(life.family->name, MessageName(code));
}

void CLIENT_CALL OnFrame(const std::uint8_t*, std::uint32_t, std::uint32_t, std::uint32_t,
                         std::uint32_t, void* user) {
  // The frames are not compared with anything; the callback just has to be entered.
  Of(user).Enter();
}

void CLIENT_CALL OnSnapshot(const std::uint8_t* picture, std::uint32_t length, std::uint32_t,
                            void* user) {
  Life& life = Of(user);
  // A snapshot arrives whole in one call, so it is judged here, without records and without
  // Outcome. Comparing the vectors covers the length as well as the bytes.
  if (!life.Enter()) return;
  if (BytesAt(picture, length) == TheContent().snapshot) {
    TheTally().completions++;
    TheTally().Count(life.family->name, "complete");
  } else {
    TheTally().Wrong(life.family->name, std::to_string(length) + " bytes");
  }
}

// ---- Searches, downloads and uploads ---------------------------------------------------------

void CLIENT_CALL OnFound(const SrchFileRecord* file, void* user) {
  Life& life = Of(user);
  // The name alone is kept, and OnSearched compares it when the search ends.
  if (life.Enter()) Keep(life, sim::Text(file->name));
}

void CLIENT_CALL OnSearched(std::uint32_t code, std::uint32_t, void* user) {
  Life& life = Of(user);
  // The one recording must be the last name found. Names from an earlier attempt may stand before
  // it.
  if (life.Enter()) Outcome(life, code == RECV_MSG_FINISHED, {sim::Text(kRecordingName)});
}

void CLIENT_CALL OnFileDownload(std::uint32_t code, std::uint32_t, void* user) {
  Life& life = Of(user);
  // Enter comes first in the condition, so it is called for progress messages too.
  if (!life.Enter() || code == RECV_MSG_PROGRESS) return;
  if (code != RECV_MSG_FINISHED) return Outcome(life, false, {});
  // The callback carries no data, so the file is read back from disk and kept as a single record.
  // This must happen before Outcome, which compares the last record with the recording.
  Keep(life, test::ReadFile(life.path));
  Outcome(life, true, {TheContent().recording});
}

void CLIENT_CALL OnUpload(std::uint32_t code, std::uint32_t, void* user) {
  Life& life = Of(user);
  // Progress is neither success nor failure, so it must be left out before the code is tested for
  // SEND_MSG_DONE.
  if (!life.Enter() || code == SEND_MSG_PROGRESS) return;
  if (code != SEND_MSG_DONE) return Outcome(life, false, {});
  std::uint32_t server = 0;
  char name[UPLOAD_NAME_SIZE] = {};
  // Asks for the destination from within the callback, while the handle is still open. The name is
  // what shows that the server took the file as exact; the server's number is fetched but not
  // compared.
  KELPRA_ULGetDestFileName(life.handle, &server, name);
  Keep(life, sim::Text(name));
  Outcome(life, true, {sim::Text(kStoredName)});
}

void CLIENT_CALL OnTask(std::uint32_t code, std::uint32_t, void* user) {
  Life& life = Of(user);
  // A task delivers nothing that could be compared, so the empty list lets its success count as
  // complete.
  if (life.Enter() && code != SEND_MSG_PROGRESS) Outcome(life, code == SEND_MSG_DONE, {});
}

// The pieces of a configuration come in order, each with its offset; a new attempt begins at 0.
void CLIENT_CALL OnConfigPiece(ClientValue address, ClientValue length, ClientValue offset,
                               void* user) {
  Life& life = Of(user);
  if (!life.Enter()) return;
  const std::lock_guard guard(life.lock);
  // Offset 0 means a new attempt, so the count of the one before is dropped.
  if (offset == 0) life.received = 0;
  const Bytes& config = TheContent().config;
  // A piece must begin where the last one ended: after 4096 bytes from offset 0, the next has to
  // come at 4096. A gap, a repeat and a piece that runs past the end of the configuration all fail
  // this test.
  if (offset != life.received || BytesAt(reinterpret_cast<const void*>(address), length) !=
                                     sim::Slice(config, offset, length)) {
    TheTally().Wrong(life.family->name, "a piece at " + std::to_string(offset));
  }
  // Follows the piece even when it was wrong, so that one gap is not reported again for each piece
  // behind it.
  life.received = offset + length;
}

void CLIENT_CALL OnConfig(std::uint32_t code, std::uint32_t, void* user) {
  Life& life = Of(user);
  if (!life.Enter()) return;
  // The lock has to be given up before Outcome, which takes it again in FinishWith. The comparison
  // is therefore made under the lock and its result carried out.
  std::unique_lock guard(life.lock);
  const bool whole = life.received == TheContent().config.size();
  guard.unlock();
  // Each piece may have been right and the end still missing; this is where that shows.
  if (code == RECV_MSG_FINISHED && !whole) TheTally().Wrong(life.family->name, "cut short");
  Outcome(life, code == RECV_MSG_FINISHED, {});
}

// ---- libkelpra's downloads and queries -------------------------------------------------------

std::size_t DownRecordSize(int code) {
  // The callback is given no length, so the code has to tell how many bytes may be read. Any code
  // without a case is read as a map line, so the codes that end a download must be dealt with
  // before this is called.
  switch (code) {
    case DOWN_MSG_RECORD: return DOWN_DEV_RECORD_SIZE;
    case DOWN_MSG_LONG_RECORD: return DOWN_DEV_LONG_RECORD_SIZE;
    case DOWN_MSG_MAP_TAB: return DOWN_MAP_TAB_SIZE;
    default: return DOWN_MAP_LINE_SIZE;
  }
}

// The expected list is a template argument because the callback is a plain function whose one user
// pointer is already taken by the Life. Each list thus gets a callback of its own.
template <const std::vector<Bytes> Content::*kExpected>
void CLIENT_CALL OnDownload(int code, const void* data, void* user) {
  Life& life = Of(user);
  if (!life.Enter()) return;
  // The end codes are handled first, before data is read, as they have no record size of their
  // own.
  if (code == DOWN_MSG_DONE || code == DOWN_MSG_FAILED) {
    return Outcome(life, code == DOWN_MSG_DONE, TheContent().*kExpected);
  }
  // The code is put in front of the record, as in the expected lists, so a record that arrives
  // under the wrong code does not match.
  Keep(life, sim::Join({sim::U8(code), BytesAt(data, DownRecordSize(code))}));
}

void CLIENT_CALL OnTransparent(int code, const void* data, int length, void* user) {
  Life& life = Of(user);
  if (!life.Enter()) return;
  // The reply comes together with the final message and is read on success alone. Any other code
  // counts as a failure.
  if (code == DOWN_MSG_DONE) Keep(life, BytesAt(data, length));
  Outcome(life, code == DOWN_MSG_DONE, {TheContent().transparent});
}

// A query's record comes without its length; what lies beyond it reads as zeros.
template <const std::vector<Bytes> Content::*kExpected>
void CLIENT_CALL OnQueryRecord(const void* payload, void* user) {
  Life& life = Of(user);
  if (!life.Enter()) return;
  // The first expected record stands for the size of them all, so the records of one list must be
  // equally long, as they are with 732 bytes for alarms and 60 for points.
  const std::size_t size = (TheContent().*kExpected).front().size();
  // Reads eight bytes more than the record has, and these must be zeros: for a point 68 bytes are
  // read and the last 8 checked.
  Bytes record = BytesAt(payload, size + 8);
  if (record != sim::Join({sim::Slice(record, 0, size), sim::Zeros(8)})) {
    TheTally().Wrong(life.family->name, "bytes beyond a record");
  }
  // Cut back to its real size, as the record would not match the expected one with the zeros
  // behind it.
  record.resize(size);
  Keep(life, std::move(record));
}

// The count is not checked. Registering the callback still takes the library through that path.
void CLIENT_CALL OnQueryCount(const void*, void* user) { Of(user).Enter(); }

// Ends what OnQueryRecord has gathered. Both must be given the same list, or the records are
// compared with those of another query.
template <const std::vector<Bytes> Content::*kExpected>
void CLIENT_CALL OnQueried(std::uint32_t code, std::uint32_t, void* user) {
  Life& life = Of(user);
  if (life.Enter()) Outcome(life, code == RECV_MSG_FINISHED, TheContent().*kExpected);
}

void CLIENT_CALL OnStatus(const void* records, const void* rest, int count, void* user) {
  Life& life = Of(user);
  if (!life.Enter()) return;
  const Content& content = TheContent();
  // One block of 104 + 104 + 4 = 212 bytes, with the records in the order of kDevices.
  const Bytes expected = sim::Join({content.status, content.otherStatus, content.statusRest});
  // The count is tested first, so that 212 bytes are not read when fewer records came. The rest
  // must lie right behind the two records, at 2 * 104 = 208, in the same block.
  if (count != 2 || BytesAt(records, expected.size()) != expected ||
      static_cast<const std::uint8_t*>(rest) != static_cast<const std::uint8_t*>(records) + 208) {
    TheTally().Wrong(life.family->name, std::to_string(count) + " records");
  } else {
    // Counted here and not through Outcome, since a poller goes on after each report and has no
    // final message.
    TheTally().completions++;
    TheTally().Count(life.family->name, "complete");
  }
}

void CLIENT_CALL OnCommand(MCMessage* message, void* user) {
  Life& life = Of(user);
  if (life.Enter()) {
    TheTally().Count(life.family->name, "reported");
    const std::lock_guard guard(life.lock);
    // A command may report once. The counter is raised under the lock, so two reports at the same
    // time cannot both pass as the first.
    if (++life.finished > 1) TheTally().Wrong(life.family->name, "reported twice");
  }
  // Stands outside the test of Enter, because the message has to be released even when the Life no
  // longer wants it.
  KELPRA_MCReleaseMsg(message);
}

// ---- The families ----------------------------------------------------------------------------

const VehiDeviceId kDevices[] = {"CAR1", "CAR2"};
const std::uint32_t kAlarmTypes[] = {1};

// The calls do not agree on what success is: many return CLIENT_OK, others 1, sometimes for the
// start and stop of one object. The table picks Ok or One for each call, and joins the calls of an
// opening with &&, so the first that fails skips the rest.
bool Ok(int result) { return result == CLIENT_OK; }
bool One(int result) { return result == 1; }

// clang-format off
const Family kFamilies[] = {
    {"live video",
     [](Life& l) { return Ok(STRAVO_OpenRealPlay(kDevice, 0, 0, 0, 0, &l.handle)) &&
                          Ok(STRAVO_SetRealMsgCallBack(l.handle, &l, OnMedia)) &&
                          Ok(STRAVO_SetRealDataCallBack(l.handle, &l, OnFrame)); },
     [](Life& l) { return Ok(STRAVO_StartRealPlay(l.handle, nullptr)); },
     [](Life& l) { return Ok(STRAVO_StopRealPlay(l.handle)); },
     [](Life& l) { STRAVO_CloseRealPlay(l.handle); }},
    {"live audio",
     [](Life& l) { return Ok(STRAVO_RAOpenRealAudio(kDevice, 1, 0, 0, 0, &l.handle)) &&
                          Ok(STRAVO_RASetRAudioMsgCallBack(l.handle, &l, OnMedia)); },
     [](Life& l) { return Ok(STRAVO_RAStartRealAudio(l.handle)); },
     [](Life& l) { return Ok(STRAVO_RAStopRealAudio(l.handle)); },
     [](Life& l) { STRAVO_RACloseRealAudio(l.handle); }},
    {"talk-back",
     [](Life& l) { return Ok(STRAVO_TBOpenTalkback(kDevice, 0, 0, &l.handle)) &&
                          Ok(STRAVO_TBSetTalkbackMsgCallBack(l.handle, &l, OnMedia)); },
     [](Life& l) { return Ok(STRAVO_TBStartTalkback(l.handle)); },
     [](Life& l) { return Ok(STRAVO_TBStopTalkback(l.handle)); },
     [](Life& l) { STRAVO_TBCloseTalkback(l.handle); }},
    {"broadcast",
     [](Life& l) { return Ok(STRAVO_BCOpenBroadcast(&l.handle)) &&
                          Ok(STRAVO_BCAddDevice(l.handle, kDevice, 0)) &&
                          Ok(STRAVO_BCAddDevice(l.handle, kOtherDevice, 1)) &&
                          Ok(STRAVO_BCSetBroadcastMsgCallBack(l.handle, &l, OnMedia)); },
     [](Life& l) { return Ok(STRAVO_BCStartBroadcast(l.handle)); },
     [](Life& l) { return Ok(STRAVO_BCStopBroadcast(l.handle)); },
     [](Life& l) { STRAVO_BCCloseBroadcast(l.handle); }},
    {"snapshot",
     [](Life& l) { return Ok(STRAVO_SNOpenSnapshot(&l.handle, kDevice, 0)) &&
                          Ok(STRAVO_SNSetSnapMsgCB(l.handle, &l, OnMedia)) &&
                          Ok(STRAVO_SNSetSnapDataCB(l.handle, &l, OnSnapshot)); },
     [](Life& l) { return Ok(STRAVO_SNStartSnapshot(l.handle)); },
     [](Life& l) { return Ok(STRAVO_SNStopSnapshot(l.handle)); },
     [](Life& l) { STRAVO_SNCloseSnapshot(l.handle); }},
    {"playback",
     [](Life& l) { return Ok(STRAVO_PBOpenPlayBack(&l.handle)) &&
                          Ok(STRAVO_PBSetPlayMsgCallBack(l.handle, &l, OnMedia)); },
     [](Life& l) { const SrchFileRecord file = TheRecording();
                   // The record is a local that ends with this lambda. It describes the same
                   // recording as the file download does.
                   return Ok(STRAVO_PBStartPlayback(l.handle, &file, 0, 0, 0, 0, nullptr)); },
     [](Life& l) { return Ok(STRAVO_PBStopPlayback(l.handle)); },
     [](Life& l) { STRAVO_PBClosePlayback(l.handle); }},
    {"search",
     [](Life& l) { return Ok(STRAVO_SFOpenSrchFile(&l.handle, kDevice, SRCH_LOCATION_DATA, 1)) &&
                          Ok(STRAVO_SFSetSearchMsgCB(l.handle, &l, OnSearched)) &&
                          Ok(STRAVO_SFSetSearchFileCB(l.handle, &l, OnFound)); },
     [](Life& l) { return One(STRAVO_SFStartSearchFile(l.handle, kDay.year, kDay.month, kDay.day,
                                                       0, 0, 0, 86399)); },
     [](Life& l) { return One(STRAVO_SFStopSearchFile(l.handle)); },
     [](Life& l) { STRAVO_SFCloseSearchFile(l.handle); }},
    {"file download",
     [](Life& l) { return Ok(STRAVO_DFOpenDownFile(&l.handle, 0)) &&
                          Ok(STRAVO_DFSetDFileMsgCB(l.handle, &l, OnFileDownload)); },
     [](Life& l) { const SrchFileRecord file = TheRecording();
                   // The target is the Life's own path, where OnFileDownload reads the file back.
                   return Ok(STRAVO_DFStartDownFile(l.handle, &file, l.path.c_str())); },
     [](Life& l) { return Ok(STRAVO_DFStopDownFile(l.handle)); },
     [](Life& l) { STRAVO_DFCloseDownFile(l.handle); }},
    {"device list",
     [](Life& l) { return Ok(KELPRA_DEVOpenDevDownEx(&l.handle)) &&
                          Ok(KELPRA_DEVRegDevDownCBEx(l.handle, &l,
                                                      OnDownload<&Content::deviceList>)); },
     [](Life& l) { return Ok(KELPRA_DEVStartDevDownEx(l.handle, 0, 0)); },
     [](Life& l) { return Ok(KELPRA_DEVStopDevDownEx(l.handle)); },
     [](Life& l) { KELPRA_DEVCloseDevDownEx(l.handle); }},
    {"map table",
     [](Life& l) { return Ok(KELPRA_DEVOpenMapTabDown(&l.handle)) &&
                          Ok(KELPRA_DEVRegMapTabDownCB(l.handle, &l,
                                                       OnDownload<&Content::mapTable>)); },
     [](Life& l) { return Ok(KELPRA_DEVStartMapTabDown(l.handle)); },
     [](Life& l) { return Ok(KELPRA_DEVStopMapTabDown(l.handle)); },
     [](Life& l) { KELPRA_DEVCloseMapTabDown(l.handle); }},
    {"user transparent",
     [](Life& l) { const Bytes& data = TheContent().transparent;
                   // The data is a reference into TheContent, not a copy, and OnTransparent
                   // expects the same bytes to come back.
                   return Ok(KELPRA_OpenUserTransparent(&l.handle)) &&
                          Ok(KELPRA_RegUserTransparentCB(l.handle, &l, OnTransparent)) &&
                          Ok(KELPRA_SetUserTransData(l.handle, data.data(),
                                                     static_cast<int>(data.size()))); },
     [](Life& l) { return Ok(KELPRA_StartUserTransparent(l.handle)); },
     [](Life& l) { return Ok(KELPRA_StopUserTransparent(l.handle)); },
     [](Life& l) { KELPRA_CloseUserTransparent(l.handle); }},
    {"alarm query",
     [](Life& l) { return Ok(KELPRA_OpenAlarmQuery(&l.handle, 0, 0)) &&
                          Ok(KELPRA_SetAlarmQueryMsgCB(l.handle, &l, OnQueried<&Content::alarms>)) &&
                          Ok(KELPRA_SetAlarmQueryDataCB(l.handle, &l,
                                                        OnQueryRecord<&Content::alarms>)) &&
                          Ok(KELPRA_SetAlarmQueryCountCB(l.handle, &l, OnQueryCount)); },
     [](Life& l) { return Ok(KELPRA_StartAlarmQuery(l.handle, kDevices, 2, kAlarmTypes, 1, &kDay,
                                                    &kDay)); },
     [](Life& l) { return Ok(KELPRA_StopAlarmQuery(l.handle)); },
     [](Life& l) { KELPRA_CloseAlarmQuery(l.handle); }},
    {"track query",
     [](Life& l) { return Ok(KELPRA_VTOpenVehiTrack(&l.handle)) &&
                          Ok(KELPRA_VTSetVTrackMsgCB(l.handle, &l, OnQueried<&Content::points>)) &&
                          Ok(KELPRA_VTSetVTrackDataCB(l.handle, &l,
                                                      OnQueryRecord<&Content::points>)) &&
                          Ok(KELPRA_VTSetVTrackCountCB(l.handle, &l, OnQueryCount)); },
     [](Life& l) { return Ok(KELPRA_VTStartVehiTrack(l.handle, kDevice, &kDay, &kDay, 0, 0, 0)); },
     [](Life& l) { return One(KELPRA_VTStopVehiTrack(l.handle)); },
     [](Life& l) { KELPRA_VTCloseVehiTrack(l.handle); }},
    {"vehicle status",
     [](Life& l) { return Ok(KELPRA_VSOpenVehiStatus(&l.handle)) &&
                          Ok(KELPRA_VSSetStatusCB(l.handle, &l, OnStatus)) &&
                          Ok(KELPRA_VSSetStatusDevice(l.handle, kDevices, 2)); },
     [](Life& l) { return Ok(KELPRA_VSStartVSChan(l.handle)); },
     [](Life& l) { return Ok(KELPRA_VSStopVSChan(l.handle)); },
     [](Life& l) { KELPRA_VSCloseVehiStatus(l.handle); }},
    {"parameter upload",
     [](Life& l) { return Ok(KELPRA_ULOpenDevParamFile(&l.handle,
                                                       TheContent().uploadPath.c_str())) &&
                          Ok(KELPRA_ULSetUploadMsgCB(l.handle, &l, OnUpload)); },
     [](Life& l) { return Ok(KELPRA_ULStartUpload(l.handle)); },
     [](Life& l) { return Ok(KELPRA_ULStopUpload(l.handle)); },
     [](Life& l) { KELPRA_ULCloseUpload(l.handle); }},
    {"configuration setting",
     [](Life& l) { return Ok(KELPRA_ULOpenSetDevCfg(&l.handle, kDevice, kCfgArgument,
                                                    kCfgFileName)) &&
                          Ok(KELPRA_ULSetSetDCfgMsgCB(l.handle, &l, OnTask)); },
     [](Life& l) { return One(KELPRA_ULStartSetDevCfg(l.handle)); },
     [](Life& l) { return One(KELPRA_ULStopSetDevCfg(l.handle)); },
     [](Life& l) { KELPRA_ULCloseSetDevCfg(l.handle); }},
    {"configuration download",
     [](Life& l) { return Ok(KELPRA_DLOpenGetDevCfg(&l.handle, kDevice)) &&
                          Ok(KELPRA_DLSetGetDCfgMsgCB(l.handle, &l, OnConfig)) &&
                          Ok(KELPRA_DLSetGetDCfgDataCB(l.handle, &l, OnConfigPiece)); },
     [](Life& l) { return One(KELPRA_DLStartGetDevCfg(l.handle)); },
     [](Life& l) { return One(KELPRA_DLStopGetDevCfg(l.handle)); },
     [](Life& l) { KELPRA_DLCloseGetDevCfg(l.handle); }},
    // A command lives from its sending to the release of its handle.
    {"device command",
     [](Life&) { return true; },
     [](Life& l) { return Ok(KELPRA_MCReadMotionParam(kDevice, 0, &l, OnCommand, &l.handle)); },
     nullptr,
     [](Life& l) { KELPRA_MCReleaseHandle(l.handle); }},
};
// clang-format on

}  // namespace

// The span refers to a constant table that lasts as long as the program. The stop function of an
// entry can be null, as it is for the device command, so a caller must test it before the call.
std::span<const Family> Families() { return kFamilies; }

}  // namespace soak
