#include "platform/commands/request.h"

#include <stdexcept>

#include "core/sync/deadline.h"

namespace platform {
namespace {

constexpr std::uint32_t kResendMs = 5000;
constexpr std::uint32_t kExpiryMs = 12000;

static_assert(sizeof(void*) != 4 || sizeof(MCMessage) == 36);

}  // namespace

CIMCRequest::CIMCRequest(std::uint32_t kind, core::Command command, int sendLimit)
    : command_(command), sendLimit_(sendLimit), message_{.kind = kind, .request = handle()} {}

void CIMCRequest::PackHeader(std::string_view session, std::uint16_t sequence) {
  const core::Bytes body = packet().subspan(sizeof(core::CmdHeader));
  core::CmdHeader header = core::PackCmdHeader({command_, "", body, sequence});
  // Set here, which spares every command a string on the heap.
  header.session.assign(session, sizeof header.session);
  std::ranges::copy(core::AsBytes(header), packet_.begin());
}

void CIMCRequest::CountSend(os::Ipv4Address to) {
  sentTo_[sendCount_++] = to;
  lastSendTick_ = os::TickCount();
}

bool CIMCRequest::WasSentTo(os::Ipv4Address address) const {
  return std::ranges::count(std::span(sentTo_).first(sendCount_), address) > 0;
}

bool CIMCRequest::NeedResend() const {
  return sendCount_ < sendLimit_ && core::IsTimeout(lastSendTick_, kResendMs);
}

bool CIMCRequest::IsExpired() const {
  return sendCount_ >= sendLimit_ && core::IsTimeout(lastSendTick_, kExpiryMs);
}

MCMessage* CIMCRequest::MakeMessage(std::uint32_t result) {
  message_.result = result;
  return &message_;
}

ClientValue CIMCRequest::PutNumber(std::uint32_t number) {
  PutRecord(number);
  return number;
}

ClientValue CIMCRequest::PutBlock(const void* data, int count, std::size_t elementSize) {
  if (count == 0) return 0;
  const core::MutableBytes room = core::MutableBytes(packet_).subspan(packetSize_);
  if (!data || count < 0 || static_cast<std::size_t>(count) > room.size() / elementSize) {
    throw std::invalid_argument("not a field of a command");
  }
  std::memcpy(room.data(), data, count * elementSize);
  packetSize_ += count * elementSize;
  return AddressOf(room.data());
}

}  // namespace platform
