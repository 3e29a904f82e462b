#pragma once

#include "core/sync/crit_section.h"

namespace core {

// A host's callback and its user value. Any thread may set or call it; the call runs under the
// lock, so once Set has returned the old function is not running on another thread.
template <class Function>
class HostCallback {
 public:
  void Set(void* user, Function function) {
    const CAutoLock lock(lock_);
    user_ = user;
    function_ = function;
  }

  // Calls the function, when one is set, with the user value last. True when it did.
  template <class... Values>
  bool Call(Values... values) const {
    const CAutoLock lock(lock_);
    if (!function_) return false;
    function_(values..., user_);
    return true;
  }

  // For the callbacks that a null user value switches off.
  template <class... Values>
  bool CallIfUserSet(Values... values) const {
    const CAutoLock lock(lock_);
    return user_ && Call(values...);
  }

 private:
  mutable CCritSection lock_;
  void* user_ = nullptr;
  Function function_ = nullptr;
};

}  // namespace core
