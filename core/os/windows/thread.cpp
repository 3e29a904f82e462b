#include "core/os/thread.h"

#include <atomic>

#include "core/os/event.h"
#include "core/os/windows/handles.h"

namespace os {
namespace {

// Bounds the wait of a host that starts us from its own DllMain, where no new thread can begin.
constexpr DWORD kBeginTimeoutMs = 2000;

}  // namespace

// A thread needs the loader lock to begin and to end, and an unloading library holds that lock.
// So Start waits until the thread has begun, and Join waits only until it has left our code.
// To know that moment, the body runs as the thread's first APC, and the thread's own entry point
// is the system's SetEvent: nothing of this library is on the stack when `left` is signalled.
struct Thread::Native {
  static void CALLBACK RunBody(ULONG_PTR parameter) {
    auto& self = *reinterpret_cast<Native*>(parameter);
    self.id = GetCurrentThreadId();
    self.begun.Set();
    self.body();
    self.id = 0;
  }

  std::function<void()> body;
  std::atomic<DWORD> id = 0;
  Event begun;
  Event left;
  KernelHandle thread;
};

Thread::Thread() : native_(std::make_unique<Native>()) {}

Thread::~Thread() {
  // A thread that leaves the process from inside its own body is never joined.
  if (native_->thread) static_cast<void>(native_.release());
}

bool Thread::Start(std::function<void()> body) {
  Native& self = *native_;
  if (!self.begun || !self.left) return false;
  self.body = std::move(body);

  const auto setEvent = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetEvent")));
  const HANDLE thread =
      CreateThread(nullptr, 0, setEvent, ToWindows(self.left.Native()), CREATE_SUSPENDED, nullptr);
  if (!thread) return false;
  self.thread = KernelHandle(FromWindows(thread));

  const bool queued = QueueUserAPC(Native::RunBody, thread, reinterpret_cast<ULONG_PTR>(&self));
  ResumeThread(thread);
  if (queued) {
    self.begun.Wait(kBeginTimeoutMs);
  } else {
    Join();
  }
  return queued;
}

void Thread::Join() {
  if (!native_->thread) return;
  // A thread that was killed with the process signals only its own handle.
  const HANDLE either[] = {ToWindows(native_->left.Native()), ToWindows(native_->thread.Native())};
  WaitForMultipleObjects(2, either, FALSE, INFINITE);
  native_->thread = {};
}

bool Thread::IsCurrent() const { return native_->id == GetCurrentThreadId(); }

}  // namespace os
