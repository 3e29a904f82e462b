#include "core/os/thread.h"

#include <atomic>
#include <system_error>
#include <thread>

namespace os {

struct Thread::Native {
  std::thread thread;
  std::atomic<std::thread::id> id;
};

Thread::Thread() : native_(std::make_unique<Native>()) {}

Thread::~Thread() {
  // A thread that leaves the process from inside its own body is never joined.
  if (native_->thread.joinable()) native_->thread.detach();
}

bool Thread::Start(std::function<void()> body) {
  try {
    native_->thread = std::thread([id = &native_->id, body = std::move(body)] {
      *id = std::this_thread::get_id();
      body();
      *id = std::thread::id();
    });
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

void Thread::Join() {
  if (native_->thread.joinable()) native_->thread.join();
}

bool Thread::IsCurrent() const { return native_->id == std::this_thread::get_id(); }

}  // namespace os
