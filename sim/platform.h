#pragma once

#include "sim/server.h"

namespace sim {

// The requests that every kind of channel makes.
inline constexpr Route kMediaLookup{3, 1, 1};
inline constexpr Route kDataLookup{3, 1, 2};
inline constexpr Route kUploadLookup{3, 1, 3};
inline constexpr Route kQueryLookup{3, 18, 4};

constexpr Route DataStream(std::uint32_t requestKind) { return {3, 5, requestKind}; }

// A platform on loopback. At first it only answers lookups, each with its own server of that kind;
// the services in the folders beside this file, and the tests, add their scripts.
struct Platform {
  static constexpr std::uint32_t kUploadServerId = 77;

  // A port is for the directory server; 0 takes a free one.
  explicit Platform(std::uint16_t port = 0);
  ~Platform() { Stop(); }

  // Puts the lookups back as they were at first.
  void AnswerLookups();
  void StopRecording();
  void Stop();

  Server directory;
  Server query;
  Server data;
  Server media;
  Server upload;
};

}  // namespace sim
