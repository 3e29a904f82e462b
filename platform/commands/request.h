#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "core/os/socket.h"
#include "core/sync/host_callback.h"
#include "core/wire/cmd_header.h"
#include "kelpra/commands.h"
#include "platform/reconnect_count.h"

namespace platform {

constexpr core::Command DeviceCommand(std::uint16_t code) { return {core::CmdType::kDevice, code}; }
constexpr core::Command UserCommand(std::uint16_t code) { return {core::CmdType::kUser, code}; }

inline ClientValue AddressOf(const void* data) { return reinterpret_cast<ClientValue>(data); }

// One command: its packet, its message for the host, and the record of its sends. A derived class
// is little more than a constructor that puts the body together and names the message's values:
//
//   SetValues({PutDevice(devId), PutNumber(value)});
//
// The host's thread builds it. From then on the packet does not change, and CIMCChannel calls the
// rest under its lock, except for the two callback functions.
class CIMCRequest {
 public:
  CIMCRequest(const CIMCRequest&) = delete;
  CIMCRequest& operator=(const CIMCRequest&) = delete;
  virtual ~CIMCRequest() = default;

  // A command is reported once, so its message lies inside it and the two share one handle.
  static ClientHandle HandleOf(const MCMessage* message) { return AddressOf(message); }
  ClientHandle handle() const { return HandleOf(&message_); }

  void SetCallBack(void* user, MCMsgCallBack callback) { onMessage_.Set(user, callback); }
  // False when the command has no callback of its own.
  bool CallBack(MCMessage* message) const { return onMessage_.Call(message); }

  // Completes the packet.
  void PackHeader(std::string_view session, std::uint16_t sequence);
  core::Bytes packet() const { return core::Bytes(packet_).first(packetSize_); }

  void CountSend(os::Ipv4Address to);
  bool WasSentTo(os::Ipv4Address address) const;
  bool NeedResend() const;
  bool IsExpired() const;

  // Takes what the command keeps from the body of its answer.
  virtual void OnReply(core::Bytes /*body*/) {}
  MCMessage* MakeMessage(std::uint32_t result);

 protected:
  static constexpr int kSendOnce = 1;

  CIMCRequest(std::uint32_t kind, core::Command command, int sendLimit = ReconnectCount());

  // Each appends a field to the body and returns it as a message would give it: a number as itself,
  // anything else as its address. They throw for a field that is missing or does not fit.
  ClientValue PutNumber(std::uint32_t number);
  ClientValue PutBlock(const void* data, int count, std::size_t elementSize = 1);
  template <core::Record T>
  ClientValue PutRecord(const T& record) {
    return PutBlock(&record, sizeof record);
  }
  template <std::size_t Width>
  ClientValue PutText(const char* text, std::size_t limit = Width - 1) {
    return PutRecord(core::FixedText<Width>(core::BoundedText(text, limit)));
  }
  ClientValue PutDevice(const char* devId) { return PutText<sizeof(core::DeviceId)>(devId); }

  // Sets the first values, and leaves the rest. Within braces the fields are put in their order.
  void SetValues(std::initializer_list<ClientValue> values) {
    std::ranges::copy(values, message_.values);
  }

 private:
  const core::Command command_;
  const int sendLimit_;
  MCMessage message_;
  core::HostCallback<MCMsgCallBack> onMessage_;

  int sendCount_ = 0;
  std::uint32_t lastSendTick_ = 0;
  std::array<os::Ipv4Address, kMaxReconnectCount> sentTo_ = {};

  std::size_t packetSize_ = sizeof(core::CmdHeader);
  // The host reads records of 32-bit numbers in place.
  alignas(std::uint32_t) std::array<std::uint8_t, core::kMaxDatagram> packet_ = {};
};

// A command that keeps its answer when that has exactly this size.
template <std::size_t Size>
class CIMCReadRequest : public CIMCRequest {
 public:
  void OnReply(core::Bytes body) override {
    if (body.size() == Size) std::ranges::copy(body, answer_.begin());
  }

 protected:
  using CIMCRequest::CIMCRequest;

  ClientValue Answer() const { return AddressOf(answer_.data()); }

 private:
  alignas(std::uint32_t) std::array<std::uint8_t, Size> answer_ = {};
};

}  // namespace platform
