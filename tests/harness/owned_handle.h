#pragma once

#include <gtest/gtest.h>

#include "client_types.h"

namespace test {

// A library's handle that is closed at the end of its scope. Declare it after what its callbacks
// use.
class OwnedHandle {
 public:
  using Export = int(CLIENT_CALL*)(ClientHandle);

  explicit OwnedHandle(Export close) : close_(close) {}
  OwnedHandle(const OwnedHandle&) = delete;
  ~OwnedHandle() { Close(); }

  void Close() {
    if (!handle_) return;
    EXPECT_EQ(close_(handle_), 0);
    handle_ = 0;
  }
  // For an Open export to write to; closes what was there.
  ClientHandle* Out() {
    Close();
    return &handle_;
  }
  operator ClientHandle() const { return handle_; }

 private:
  const Export close_;
  ClientHandle handle_ = 0;
};

}  // namespace test
