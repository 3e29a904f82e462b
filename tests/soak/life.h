#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "client_types.h"
#include "sim/wire.h"

namespace soak {

// What every lifetime breaks or sees, added up over the run.
struct Tally {
  std::atomic<std::uint64_t> lateCallbacks = 0;  // after Close or Stop had returned
  std::atomic<std::uint64_t> wrongBytes = 0;     // in a transfer reported as complete
  std::atomic<std::uint64_t> refusals = 0;       // an Open or a Start that failed
  std::atomic<std::uint64_t> completions = 0;    // transfers reported as complete, and checked
  std::atomic<std::uint64_t> failures = 0;       // transfers reported as failed

  void Late(const char* family);
  void Wrong(const char* family, const std::string& what);

  // For the table at the end: what happened how often, by family.
  void Count(const char* family, const char* what);
  void Print() const;

 private:
  mutable std::mutex lock_;
  std::map<std::string, std::map<std::string, std::uint64_t>> counts_;
};

Tally& TheTally();

struct Family;

// One object, from its Open to its Close, and what its callbacks have seen. Its callbacks get its
// address as their user value. It outlives the run, so that a callback that comes too late is
// counted rather than a use after free.
struct Life {
  const Family* family = nullptr;
  ClientHandle handle = 0;
  bool started = false;
  std::string path;  // of a local file, for the families that have one

  // Set once Stop or Close has returned; reset by the next Start.
  std::atomic<bool> quiet = false;
  std::atomic<bool> closed = false;

  std::mutex lock;  // guards what follows, which callbacks fill
  std::vector<sim::Bytes> records;
  std::size_t received = 0;  // bytes of a stream that arrive in order
  int finished = 0;
  int failed = 0;

  // For a callback to call first. False when it should do nothing more.
  bool Enter();
  void Finished();
  void Failed();
  // Empties what a run has seen, before its next start.
  void Forget();
};

}  // namespace soak
