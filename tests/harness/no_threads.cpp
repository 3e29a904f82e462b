// Linked as an object, it takes the place of the threads in the core archive: no thread can ever
// be made, as in a process that has used up its address space or its threads.
#include "core/os/thread.h"

namespace os {

struct Thread::Native {};

Thread::Thread() = default;
Thread::~Thread() = default;

bool Thread::Start(std::function<void()>) { return false; }
void Thread::Join() {}
bool Thread::IsCurrent() const { return false; }

}  // namespace os
