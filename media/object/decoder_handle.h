#pragma once

#include <condition_variable>
#include <mutex>

#include "client_types.h"

namespace media {

// Owns a handle of libduven that several threads use. No lock is held during a call: the plug-in
// may wait in it for one of its callbacks, from which the host may be calling us.
class DecoderHandle {
 public:
  using CloseFunction = int(CLIENT_CALL*)(ClientHandle);

  explicit DecoderHandle(CloseFunction close) : close_(close) {}
  ~DecoderHandle() { Close(); }

  // Only while there is none. Its owner keeps Adopt and Close from overlapping.
  void Adopt(ClientHandle handle);
  // Waits for the calls that are under way, so it must not be called from inside Use.
  void Close();

  // Returns function(handle, arguments...). The handle stays open meanwhile, or is 0.
  template <class Function, class... Arguments>
  auto Use(Function&& function, Arguments... arguments) {
    const Lease lease(*this);
    return function(lease.handle, arguments...);
  }

 private:
  struct Lease {
    explicit Lease(DecoderHandle& from);
    ~Lease();

    DecoderHandle& owner;
    ClientHandle handle;
  };

  const CloseFunction close_;
  std::mutex lock_;
  std::condition_variable unused_;
  ClientHandle handle_ = 0;
  int users_ = 0;
};

}  // namespace media
