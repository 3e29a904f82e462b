#pragma once

#include <cstdint>

namespace panel {

// The command codes of the configuration packet. A GET reads a record (or, for the first three
// and the two queries, only asks); a SET writes one.
enum CfgCommand : std::uint32_t {
  CFG_FACTORY_DEFAULT = 0x0200,  // GET, no payload; the reply is not used
  CFG_GET_TIME = 0x0300,
  CFG_SET_TIME = 0x0400,
  CFG_GET_NETWORK = 0x0500,
  CFG_SET_NETWORK = 0x0600,
  CFG_GET_PTZ = 0x0B00,  // with the channel
  CFG_SET_PTZ = 0x0C00,
  CFG_GET_NTP = 0x0F00,
  CFG_SET_NTP = 0x1000,
  CFG_GET_OSD = 0x1100,
  CFG_SET_OSD = 0x1200,
  CFG_GET_EMAIL = 0x1300,
  CFG_SET_EMAIL = 0x1400,
  CFG_GET_AUDIO_ENCODE = 0x1500,
  CFG_SET_AUDIO_ENCODE = 0x1600,
  CFG_GET_VIDEO_ENCODE = 0x1700,  // with the channel and the stream
  CFG_SET_VIDEO_ENCODE = 0x1800,
  CFG_GET_MAINTEN = 0x1B00,
  CFG_SET_MAINTEN = 0x1C00,
  CFG_GET_RECORD_SCHEDULE = 0x1D00,
  CFG_SET_RECORD_SCHEDULE = 0x1E00,
  CFG_GET_DEVICE_INFO = 0x2000,
  CFG_SET_DEVICE_INFO = 0x2100,
  CFG_GET_ALARM_INPUT = 0x2500,
  CFG_SET_ALARM_INPUT = 0x2600,
  CFG_GET_COM = 0x2700,
  CFG_SET_COM = 0x2800,
  CFG_REBOOT = 0x2900,                // GET, no payload; the reply is not used
  CFG_QUERY_RECORD_FILES = 0x2D00,    // GET with the query as payload
  CFG_QUERY_SNAPSHOT_FILES = 0x2E00,  // GET with the query as payload
  CFG_SET_MIDWARE = 0x3200,
  CFG_GET_MIDWARE = 0x3300,
  CFG_GET_3G = 0x5100,
  CFG_SET_3G = 0x5200,
  CFG_GET_WIFI_SCAN = 0x5600,  // the reply's payload is as long as the device makes it
  CFG_GET_WIFI_IP = 0x5700,
  CFG_SET_WIFI_IP = 0x5800,
  CFG_GET_WIFI_LINK = 0x5900,
  CFG_SET_WIFI_LINK = 0x5A00,
  CFG_SET_ENERGY = 0x6500,
  CFG_GET_ENERGY = 0x6600,
};

}  // namespace panel
