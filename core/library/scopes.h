#pragma once

// What a library does when it is loaded and unloaded. It declares those that it needs at namespace
// scope in one file, in the order in which they stand here, and they end in the reverse order.
// They do nothing when Windows takes the whole process down.
namespace core {

// Creates and names the library's log object.
class LogScope {
 public:
  explicit LogScope(const char* libraryName);
  ~LogScope();
};

// Keeps the socket layer started.
class NetScope {
 public:
  NetScope();
  ~NetScope();
};

// At unload, runs the library's own clean-up and then stops every CWorkThread that is left, such as
// those of objects that the host never closed.
class LibraryScope {
 public:
  explicit LibraryScope(void (*onUnload)()) : onUnload_(onUnload) {}
  ~LibraryScope();

 private:
  void (*onUnload_)();
};

}  // namespace core
