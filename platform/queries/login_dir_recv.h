#pragma once

#include <array>
#include <cstdint>

#include "core/channel/dir_recv.h"
#include "kelpra/queries.h"

namespace platform {

// A query of the login's directory server. It owns the request and the host's data and count
// callbacks; a derived class builds the request at its start and hands on the data frames.
class CILoginDirRecv : public core::CIDirRecv {
 public:
  void SetDataCallBack(void* user, QueryDataCallBack callback) { onData_.Set(user, callback); }
  void SetCountCallBack(void* user, QueryCountCallBack callback) { onCount_.Set(user, callback); }

 protected:
  CILoginDirRecv();

  // For the host's threads: as Start, with the request to send.
  bool StartQuery(core::Command command, core::Buffer body);

  // The host is told no length and reads a record of the size that it expects, so it gets a copy
  // with zeros behind it. The copy is valid until the next call.
  const void* PadForHost(core::Bytes payload);

  core::HostCallback<QueryDataCallBack> onData_;
  core::HostCallback<QueryCountCallBack> onCount_;

 private:
  Attempt SendRequest() override { return SendQuery(command_, body_); }

  core::Command command_ = {};
  core::Buffer body_;
  alignas(std::uint64_t) std::array<std::uint8_t, QUERY_READABLE_SIZE> padded_ = {};
};

}  // namespace platform
