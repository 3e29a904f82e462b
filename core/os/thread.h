#pragma once

#include <functional>
#include <memory>

namespace os {

// A thread that can be joined while its library is being unloaded, which on Windows std::thread
// cannot. It is started once, and joined before it is destroyed.
class Thread {
 public:
  Thread();
  ~Thread();

  // False when the system has no thread to spare.
  bool Start(std::function<void()> body);
  // Returns once the thread runs no more code of this library.
  void Join();
  // Whether the caller is this thread.
  bool IsCurrent() const;

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};

}  // namespace os
