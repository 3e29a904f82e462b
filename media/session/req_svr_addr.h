#pragma once

#include <cstdint>

#include "core/sync/deadline.h"
#include "media/session/sess_base.h"

namespace media {

// Asks the directory server, or the owner's own server, over UDP which server has the stream.
class CReqSvrAddr final : public CSessBase {
 public:
  explicit CReqSvrAddr(SessionOwner& owner) : CSessBase(owner) {}

  bool HasAddress() const { return state_ == State::kObtained; }
  // Forgets the address; the next request goes out after a pause.
  void ResetReq();
  // One step, while there is no address.
  void OnTimer();

 private:
  // Both the wait for an answer and the pause before the next request.
  static constexpr std::uint32_t kTimerMs = 5000;

  enum class State { kDue, kWaiting, kPausing, kObtained };

  bool ChooseTarget();
  void SendGetMSvrReq();
  void OnRecvData(core::Bytes data) override { ProcUdpRecvData(data); }
  void ProcUdpRecvData(core::Bytes datagram);
  void Fail(int code);
  unsigned LogId() const;

  State state_ = State::kDue;
  core::Deadline timer_{kTimerMs};
  std::uint16_t sequence_ = 0;
};

}  // namespace media
