#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "sim/program/process.h"

namespace sim {
namespace {

int g_signals = -1;  // a signalfd of the stop signals and SIGCHLD

int NextSignal() {
  signalfd_siginfo info{};
  while (read(g_signals, &info, sizeof info) != sizeof info) {
    if (errno != EINTR) throw std::runtime_error("cannot wait for a signal");
  }
  return static_cast<int>(info.ssi_signo);
}

}  // namespace

std::filesystem::path ExeDir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

void TakeStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int wanted : {SIGINT, SIGTERM, SIGCHLD}) sigaddset(&signals, wanted);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  g_signals = signalfd(-1, &signals, SFD_CLOEXEC);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() == 1) raise(SIGTERM);  // the parent was gone before we asked
}

void AwaitStop() {
  while (NextSignal() == SIGCHLD) {
  }
}

int RunProgram(const std::vector<std::string>& program) {
  std::vector<char*> arguments;
  for (const std::string& argument : program)
    arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  posix_spawnattr_t settings;
  posix_spawnattr_init(&settings);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&settings, &none);
  posix_spawnattr_setflags(&settings, POSIX_SPAWN_SETSIGMASK);
  pid_t child = 0;
  const int failed =
      posix_spawnp(&child, arguments[0], nullptr, &settings, arguments.data(), environ);
  posix_spawnattr_destroy(&settings);
  if (failed) throw std::runtime_error("cannot start " + program[0]);

  for (;;) {
    const int signal = NextSignal();
    if (signal != SIGCHLD) kill(child, signal);
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
  }
}

}  // namespace sim
