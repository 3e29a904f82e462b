#include "bench/measure.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace bench {
namespace {

constexpr timeval kReceiveLimit{10, 0};

double Seconds(clockid_t clock) {
  timespec now;
  clock_gettime(clock, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

double Seconds(timeval time) { return time.tv_sec + time.tv_usec / 1e6; }

std::string Number(double value, const char* unit = "") {
  char text[64];
  std::snprintf(text, sizeof text, value >= 100 ? "%.0f%s%s" : "%.3g%s%s", value, *unit ? " " : "",
                unit);
  return text;
}

void PrintRow(const std::string& work, const std::string& value, const std::string& reference,
              const std::string& ratio, double judged, Target target) {
  const bool atMost = target.sense == Target::kAtMost;
  const bool holds = atMost ? judged <= target.limit : judged >= target.limit;
  std::printf("| %s | %s | %s | %s | at %s %s | %s |\n", work.c_str(), value.c_str(),
              reference.c_str(), ratio.c_str(), atMost ? "most" : "least",
              Number(target.limit).c_str(), holds ? "yes" : "NO");
  std::fflush(stdout);
}

}  // namespace

Cost Measure(const std::function<void()>& work) {
  const Cost start{Seconds(CLOCK_MONOTONIC), Seconds(CLOCK_PROCESS_CPUTIME_ID)};
  work();
  return {Seconds(CLOCK_MONOTONIC) - start.wall, Seconds(CLOCK_PROCESS_CPUTIME_ID) - start.cpu};
}

Cost MeasureProgram(const std::vector<std::string>& arguments) {
  std::vector<char*> pointers;
  for (const std::string& argument : arguments) {
    pointers.push_back(const_cast<char*>(argument.c_str()));
  }
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

  int status = -1;
  rusage usage{};
  const Cost waiting = Measure([&] {
    pid_t child;
    if (posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ) != 0) return;
    wait4(child, &status, 0, &usage);
  });
  posix_spawn_file_actions_destroy(&actions);
  Require(status == 0, "running " + arguments[0]);
  return {waiting.wall, Seconds(usage.ru_utime) + Seconds(usage.ru_stime)};
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

double ResidentBytes() {
  double mappedPages = 0;
  double residentPages = 0;
  std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
  return residentPages * sysconf(_SC_PAGESIZE);
}

void Require(bool holds, const std::string& what) {
  if (!holds) throw std::runtime_error("failed: " + what);
}

BareSocket::BareSocket(int type, std::uint16_t port) : native_(socket(AF_INET, type, 0)) {
  const sockaddr_in server{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
  setsockopt(native_, SOL_SOCKET, SO_RCVTIMEO, &kReceiveLimit, sizeof kReceiveLimit);
  Require(connect(native_, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0,
          "connecting");
}

BareSocket::~BareSocket() { close(native_); }

void BareSocket::Send(const std::vector<std::uint8_t>& bytes) const {
  if (send(native_, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0) Require(false, "sending");
}

std::size_t BareSocket::Receive(std::vector<std::uint8_t>& buffer) const {
  const ssize_t count = recv(native_, buffer.data(), buffer.size(), 0);
  if (count <= 0) Require(false, "receiving");
  return count;
}

void PrintHeading() {
  std::puts("| work | measured | reference | ratio | target | holds |\n|---|---|---|---|---|---|");
}

void PrintFigure(const std::string& work, double value, const char* unit, Target target) {
  PrintRow(work, Number(value, unit), "", "", value, target);
}

void PrintRatio(const std::string& work, double value, double reference, const char* unit,
                Target target) {
  const double ratio = value / reference;
  PrintRow(work, Number(value, unit), Number(reference, unit), Number(ratio), ratio, target);
}

}  // namespace bench
