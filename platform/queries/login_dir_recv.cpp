#include "platform/queries/login_dir_recv.h"

#include <algorithm>

#include "platform/login/dir_login.h"

namespace platform {

CILoginDirRecv::CILoginDirRecv() : CIDirRecv(CIDirLogin::Instance()) {}

bool CILoginDirRecv::StartQuery(core::Command command, core::Buffer body) {
  return StartWith([&] {
    command_ = command;
    body_ = std::move(body);
    return true;
  });
}

const void* CILoginDirRecv::PadForHost(core::Bytes payload) {
  const std::size_t size = std::min(payload.size(), padded_.size());
  std::fill(std::copy_n(payload.begin(), size, padded_.begin()), padded_.end(), 0);
  return padded_.data();
}

}  // namespace platform
