#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "stravo.h"

namespace bench {

inline constexpr char kHost[] = "127.0.0.1";
inline constexpr char kDevice[] = "CAR1";
inline constexpr char kLiveClip[] = "clips/2mbit.h264";
inline constexpr std::size_t kLiveClipPictures = 100;
inline constexpr std::size_t kFileSize = 256 << 20;
inline constexpr std::uint32_t kRecordingSeconds = 3600;

// The ports of one simulated platform.
struct Ports {
  std::uint16_t directory;
  std::uint16_t media;
  std::uint16_t data;
};

// Every one of them accepts a login.
struct Platforms {
  Ports fast;      // serves everything as fast as the client takes it, and the file over HTTP too
  Ports paced;     // live video in real time, with a device's stamps
  Ports standard;  // the same with the stamps that FFmpeg expects
  Ports silent;    // accepts connections and says nothing on them
  Ports mute;      // does not even answer lookups
};

// The servers, in a process of their own so that their work is not counted as the client's.
// It must be made before the first thread.
class ServerProcess {
 public:
  ServerProcess();
  ~ServerProcess();

  const Platforms& platforms() const { return platforms_; }

 private:
  pid_t child_;
  int link_;  // the child ends when this closes
  Platforms platforms_;
};

// The one recording that the fast platform has.
SrchFileRecord TheRecording();

// Logs in, and returns when that has succeeded.
void LogIn(const Ports& platform);

}  // namespace bench
