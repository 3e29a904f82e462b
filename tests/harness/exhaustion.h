// Linux only.
#pragma once

#include <sys/resource.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <vector>

namespace test {

// While it lives, no file of the process grows beyond the size: a write past it fails as on a full
// disk, and writes up to it go through.
class FullDisk {
 public:
  explicit FullDisk(rlim_t size) {
    getrlimit(RLIMIT_FSIZE, &limit_);
    const rlimit lowered{size, limit_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &limit_);
    std::signal(SIGXFSZ, handler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  const sighandler_t handler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit_;
};

// While it lives, the process has no descriptor to spare: every one below the limit is taken.
class NoDescriptors {
 public:
  NoDescriptors() {
    getrlimit(RLIMIT_NOFILE, &limit_);
    const rlimit lowered{kLowest + 1, limit_.rlim_max};
    setrlimit(RLIMIT_NOFILE, &lowered);
    for (int taken; (taken = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
      taken_.push_back(taken);
  }
  ~NoDescriptors() {
    for (const int taken : taken_) close(taken);
    setrlimit(RLIMIT_NOFILE, &limit_);
  }
  NoDescriptors(const NoDescriptors&) = delete;
  NoDescriptors& operator=(const NoDescriptors&) = delete;

 private:
  // Above the descriptors of any test that runs servers and pools, which keep theirs.
  static constexpr rlim_t kLowest = 1024;

  rlimit limit_;
  std::vector<int> taken_;
};

}  // namespace test
